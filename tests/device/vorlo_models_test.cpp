// The image of each of the 34 models: its layout class, sizes, counts, flag
// areas, mark and capabilities.
#include "base_images.h"
#include "device/VorloWFAS.h"
#include "device/vorlo.h"
#include "device/vorloATMega.h"
#include "device/vorloATXMega.h"
#include "device/vorloSTM32.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <typeinfo>

using jovtest::modelImage;

namespace {

// Short names that keep the tables readable. layoutType maps each one to the image class whose
// typeid the created object must have.
enum class Layout { Base, ATMega, K512, WFAS, STM32 };

// Expected values for one model. The rows are initialised by position, so moving a field here
// without moving its column shifts values between fields of the same type, and nothing complains
// at compile time. Size and page count are stated separately because one does not give the other:
// 7744 / 242 is 32 and 21760 / 170 is 128, yet model 12 has 170 pages with only 20224 bytes.
struct ModelImageRow {
    int model;
    Layout layout;
    int size, pages, identities, predefMsgs, profiles;
    // Start addresses of the flag areas. On the WFAS and STM32 rows options2 is 0, and the getter
    // must return exactly that.
    E2PAddress params, menu, options, options2, extMenu;
    const char *mark;  // nullptr: the layout writes none
};

// clang-format off
const ModelImageRow modelRows[] = {
    { 0, Layout::Base,   7744, 242,   8,  0, 12, 49, 53, 4503,  7499,  7439, "VIII2.3"},
    { 1, Layout::ATMega, 7744, 242,   8,  0, 12, 49, 53, 4503,  7447,  7439, "VW  1.0"},
    { 2, Layout::ATMega, 7744, 242,   8,  0, 12, 49, 53, 4503,  7447,  7439, "VWs 1.0"},
    { 3, Layout::ATMega, 8576, 268,   8,  0, 12, 49, 53, 4503,  7499,  7439, "VIII2.3"},
    { 4, Layout::K512,  21760, 170, 128, 64, 20, 49, 53, 4503, 17236, 14005, "V5121.0"},
    { 5, Layout::K512,  21760, 170,   8, 32, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    { 6, Layout::Base,   7744, 242,   8,  0, 12, 49, 53, 4503,  7499,  7439, "VIII2.3"},
    { 7, Layout::K512,  21760, 170,  16, 16, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    { 8, Layout::K512,  21760, 170,   8, 32, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    { 9, Layout::K512,  21760, 170,  16, 16, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {10, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {11, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {12, Layout::K512,  20224, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.1"},
    {13, Layout::K512,  21760, 170, 128, 64, 20, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {14, Layout::ATMega, 7744, 242,   8,  0, 12, 49, 53, 4503,  7447,  7439, "VW  1.0"},
    {15, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {16, Layout::K512,  20224, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.1"},
    {17, Layout::WFAS,   6656,  52,  16, 16, 12, 49, 53,  746,     0,  4264, "VWFA1.0"},
    {18, Layout::Base,   7744, 242,   8,  0, 12, 49, 53, 4503,  7447,  7439, "VWs 1.0"},
    {19, Layout::Base,   7744, 242,   8,  0, 12, 49, 53, 4503,  7447,  7439, "VWs 1.0"},
    {20, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {21, Layout::K512,  21760, 170,   8, 32, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {22, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {23, Layout::K512,  21760, 170, 128, 64, 20, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {24, Layout::STM32, 26240, 205, 128, 64, 64, 51, 55, 2671,     0, 11504, "1.0.0.0"},
    {25, Layout::K512,  20224, 170,  16, 16, 12, 49, 53, 4503, 17236, 14005, "VEFA1.0"},
    {26, Layout::K512,  21760, 170,   8, 32, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {27, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {28, Layout::STM32, 26240, 205, 128, 64, 64, 51, 55, 2671,     0, 11504, "1.0.0.0"},
    {29, Layout::STM32, 26240, 205, 128, 64, 12, 51, 55, 2671,     0, 11504, "2.0.0.0"},
    {30, Layout::K512,  21760, 170,   8, 32, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {31, Layout::K512,  21760, 170, 128, 64, 12, 49, 53, 4503, 17236, 14005, "V5121.0"},
    {32, Layout::STM32, 26240, 205, 128, 64, 64, 51, 55, 2671,     0, 11504, "1.0.0.0"},
    {33, Layout::STM32,  7680,  60, 128, 64, 64, 51, 55, 2671,     0, 11504, nullptr},
};
// clang-format on

const std::type_info &layoutType(Layout layout)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when Layout gains a value without a class.
    switch (layout) {
    case Layout::Base: return typeid(TVorloE2P);
    case Layout::ATMega: return typeid(TVorlo3WPE2P);
    case Layout::K512: return typeid(Tvorlo_512kE2P);
    case Layout::WFAS: return typeid(TvorloWFAS_512kE2P);
    case Layout::STM32: return typeid(TvorloVeskIotSTM32_1024kE2P);
    }
    // Reached only with a value outside the enumerators. The type of void equals no image class,
    // so the caller's comparison fails instead of passing by chance.
    return typeid(void);
}

}  // namespace

// Walks the table and checks each created image against its row. Literal values come from the row,
// while alphabet and mode are compared with the program's own per-model tables.
TEST(ImageModels, EveryModelGetsItsLayoutSizesCountsAreasAndMark)
{
    // The count is checked before the loop, so a model added to softModeCount without a row here
    // stops the test instead of going unnoticed.
    ASSERT_EQ(std::size(modelRows), std::size_t(softModeCount));
    for (const ModelImageRow &row : modelRows) {
        // Puts the model number into each failure message of this pass. Without it a failed
        // comparison would not tell which row it belongs to.
        SCOPED_TRACE(row.model);
        auto image = modelImage(row.model);
        // An assertion and not an expectation, because the lines below dereference the pointer.
        ASSERT_TRUE(image);
        // typeid of the dereferenced pointer names the object's own class, so the match is exact:
        // model 3 must be a TVorlo3WPE2P, and a plain TVorloE2P would fail.
        EXPECT_EQ(typeid(*image), layoutType(row.layout));
        EXPECT_EQ(image->softMode(), row.model);
        EXPECT_EQ(image->alphabet(), softModeAlphabets[row.model]);
        EXPECT_EQ(image->modeE2P(), softModeE2PModes[row.model]);
        EXPECT_EQ(image->E2P_size(), row.size);
        EXPECT_EQ(image->E2P_NbrePages(), row.pages);
        EXPECT_EQ(image->nbreIdentites(), row.identities);
        EXPECT_EQ(image->nbrePredefMsg(), row.predefMsgs);
        EXPECT_EQ(image->nbreProfiles(), row.profiles);
        EXPECT_EQ(image->getParamsFlagsAdr(), row.params);
        EXPECT_EQ(image->getMenuFlagsAdr(), row.menu);
        EXPECT_EQ(image->getOptionsFlagsAdr(), row.options);
        EXPECT_EQ(image->getOptions2FlagsAdr(), row.options2);
        EXPECT_EQ(image->getExtMenuFlagsAdr(), row.extMenu);
        // The mark is 7 characters long on every model, even on the one that writes none. The loop
        // and the array lengths below rely on the same 7.
        EXPECT_EQ(image->lgMarquage(), 7);
        // The mark is checked in two places: the bytes at addresses 0 to 6 of the image, collected
        // here, and the copy returned by getMarquage.
        QByteArray stored;
        for (E2PAddress a = 0; a < 7; ++a)
            stored.append(static_cast<char>(image->getE2PByte(a)));
        // The length is passed explicitly so that zero bytes are kept. Built from the pointer
        // alone, the array would end at the first zero and could not be compared with seven zeros
        // below.
        const QByteArray kept(image->getMarquage().data(), 7);
        if (row.mark) {
            EXPECT_EQ(stored, QByteArray(row.mark));
            EXPECT_EQ(kept, QByteArray(row.mark));
        } else {
            // Model 33 is the one row that comes here. Its kept copy stays at seven zero bytes.
            EXPECT_EQ(kept, QByteArray(7, '\0'));
            // The stored bytes have no fixed expectation in this case. They must only differ from
            // the two marks that the other STM32 rows carry, which shows that neither was written.
            EXPECT_NE(stored, "1.0.0.0");
            EXPECT_NE(stored, "2.0.0.0");
        }
    }
}

namespace {

// Second table, again filled by position. It covers a selection of models, so a new counting rule
// needs a row of its own to be tested.
struct CountRow {
    int model;
    int identNameSize, subAddresses, menuDispo, menuACK, affStatus, predefTX, msgPredef;
    int screenPIN, phoneBook, apn, apnUser;
    // A 0 in the last two columns means the model has no such field. timeZoneMn is 0 for models 1,
    // 3, 11 and 33, the rows here whose model is absent from the hasTimeZoneByMn set below, and
    // sosKbdTime is set only for model 9, the one row from the network set.
    E2PAddress firstIdent, userName, year, offset, timeZoneMn, sosKbdTime;
};

// One model per layout and per rule of the count tables.
// clang-format off
const CountRow countRows[] = {
    { 1,  8, 4, 10, 10, 10, 10, 80, 0,  0,  0,  0,  189, 27,  166, 171,     0,     0},
    { 3,  8, 4, 30, 10, 30, 10, 80, 0, 10, 50, 20,  189, 27,  166, 171,     0,     0},
    { 4, 12, 4, 30, 10, 30, 10, 40, 0,  0,  0,  0, 7304, 27,  166, 171, 17246,     0},
    { 9, 12, 4, 30, 10, 30, 10, 40, 0, 10, 60, 60, 7304, 27,  166, 171, 17631, 17629},
    {11, 12, 4, 30, 10, 30, 10, 40, 0,  0, 60, 60, 7304, 27,  166, 171,     0,     0},
    {12, 12, 4, 30, 10, 30, 10, 40, 0,  0,  0,  0, 7304, 27,  166, 171, 20086,     0},
    {25, 14, 4, 30, 10, 30, 10, 40, 0,  0,  0,  0, 7304, 27,  166, 171, 20086,     0},
    {17, 20, 1,  0,  0,  0,  0, 40, 0,  0,  0,  0, 3312, 27,   65,  70,  4498,     0},
    {24, 12, 4, 30, 10, 10, 10, 40, 6,  0,  0,  0, 4803, 29,   67,  72, 25385,     0},
    {29, 14, 4, 30, 10, 10, 10, 40, 6,  0,  0,  0, 4803, 29,   67,  72, 19228,     0},
    {33, 12, 4, 30, 10, 10, 10, 40, 6,  0,  0,  0, 4803, 29, 1016,  72,     0,     0},
};
// clang-format on

}  // namespace

// Models of one layout class can still differ: 4, 9, 11, 12 and 25 share Tvorlo_512kE2P but not
// the same time zone address or name width, so the rows are per model and not per class.
TEST(ImageModels, CountsWidthsAndFixedAddressesFollowTheLayout)
{
    for (const CountRow &row : countRows) {
        SCOPED_TRACE(row.model);
        auto image = modelImage(row.model);
        EXPECT_EQ(image->identNameSize(), row.identNameSize);
        EXPECT_EQ(image->nbreSsAdresses(), row.subAddresses);
        EXPECT_EQ(image->nbreItemsMenuDispo(), row.menuDispo);
        EXPECT_EQ(image->nbreItemsMenuACK(), row.menuACK);
        EXPECT_EQ(image->nbreItemsAffStatus(), row.affStatus);
        EXPECT_EQ(image->nbrePredefTXMsg(), row.predefTX);
        EXPECT_EQ(image->lgMsgPredef(), row.msgPredef);
        EXPECT_EQ(image->screenPINSize(), row.screenPIN);
        EXPECT_EQ(image->phoneBookEntriesNbr(), row.phoneBook);
        // Not a column of its own: the query must agree with the entry count, so 10 entries on
        // model 3 mean true and 0 on model 1 means false.
        EXPECT_EQ(image->hasPhoneBook(), row.phoneBook > 0);
        EXPECT_EQ(image->getAPNlen(), row.apn);
        EXPECT_EQ(image->getAPNUserLen(), row.apnUser);
        // User name and password fields have the same length, so one column serves both: 20 on
        // model 3, 60 on models 9 and 11.
        EXPECT_EQ(image->getAPNPasswordLen(), row.apnUser);
        EXPECT_EQ(image->getFirstIdentAdr(), row.firstIdent);
        EXPECT_EQ(image->getUserNameAdr(), row.userName);
        EXPECT_EQ(image->getAN_ADR(), row.year);
        // The minutes lie four bytes after the year in every row: 166 gives 170 on model 4, and
        // 1016 gives 1020 on model 33. The offset needs its own column because it does not follow
        // the year: it stays at 72 on model 33.
        EXPECT_EQ(image->getMINUTES_ADR(), row.year + 4);
        EXPECT_EQ(image->getHDECAL_ADR(), row.offset);
        EXPECT_EQ(image->getTimeZoneMnAdr(), row.timeZoneMn);
        EXPECT_EQ(image->getProgrammableSosKbdTimeAdr(), row.sosKbdTime);
    }
}

// The phone book is decided by model and not by class alone. Models 3 and 1 share one class, as do
// 10 and 12, yet only 3 and 10 have a book here. A name size of 0 on model 3 means that its
// entries hold a number and no name.
TEST(ImageModels, PhoneBookGeometryOfTheLayoutsThatHaveOne)
{
    auto base = modelImage(3);
    EXPECT_EQ(base->getPhoneBookAdr(), 7504u);
    EXPECT_EQ(base->getPhoneBookEntryNumTelSize(), 18);
    EXPECT_EQ(base->getPhoneBookEntryNameSize(), 0);
    auto network = modelImage(10);
    EXPECT_EQ(network->getPhoneBookAdr(), 17248u);
    EXPECT_EQ(network->getPhoneBookEntryNumTelSize(), 18);
    EXPECT_EQ(network->getPhoneBookEntryNameSize(), 20);
    // One model without a book from each of four layout classes. Address and both sizes must all
    // be 0, so a caller never gets a usable address for an area that is absent.
    for (int model : {1, 12, 17, 24}) {
        auto image = modelImage(model);
        EXPECT_EQ(image->getPhoneBookAdr(), 0u) << model;
        EXPECT_EQ(image->getPhoneBookEntryNumTelSize(), 0) << model;
        EXPECT_EQ(image->getPhoneBookEntryNameSize(), 0) << model;
    }
}

namespace {

// One yes/no query and the exact set of models that may answer yes. The name is kept only for the
// failure message.
struct CapabilityRow {
    const char *name;
    std::function<bool(const TVorloE2P &)> query;
    std::set<int> models;  // the models where the query answers true
};

// Groups shared by several rows. Each member of stm32 is also in vesk, which adds models 12, 16,
// 18, 19 and 25.
const std::set<int> vesk{12, 16, 18, 19, 24, 25, 28, 29, 32, 33};
const std::set<int> network{9, 10, 15, 20, 26, 27, 30, 31};
const std::set<int> stm32{24, 28, 29, 32, 33};
// This group is not the same as Layout::ATMega. Models 0 and 6 belong to it although their layout
// is Base, while 18 and 19, also Base, belong to vesk.
const std::set<int> atmega{0, 1, 2, 3, 6, 14};

// Complement over the models 0 to softModeCount - 1. With 34 models, excluding the five of stm32
// and model 17 leaves 28. A model added later falls into each such set by itself, so check the
// rows that use this function.
std::set<int> allBut(const std::set<int> &excluded)
{
    std::set<int> models;
    for (int m = 0; m < softModeCount; ++m)
        if (!excluded.count(m))
            models.insert(m);
    return models;
}

// The first set is taken by value, so the shared constants stay unchanged. Models present in both
// sets are kept once.
std::set<int> unite(std::set<int> a, const std::set<int> &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Expands to two initialisers, the query's name as text and a lambda calling it, so that a row
// needs only its set of models after it. The object is const, so only const queries can be listed.
#define CAP(q) #q, [](const TVorloE2P &i) { return i.q(); }

const std::vector<CapabilityRow> &capabilityRows()
{
    // Built at the first call, when the tests already run and the sets above have been
    // constructed.
    static const std::vector<CapabilityRow> rows = {
        {CAP(isE2PSTM32), stm32},
        {CAP(isNotCompatibleATMegaEEPROM), unite(stm32, {17})},
        {CAP(hasInhibitDoublonByte), allBut(unite(stm32, {17}))},
        {CAP(hasProgrammableSosKbdTime), network},
        {CAP(hasTimeZoneByMn),
         {4, 5, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31}},
        {CAP(hasTimeZone), network},
        {CAP(canAffSmsSender), network},
        {CAP(hasQuietOutOfRangePossibility), network},
        {CAP(hasCradleFixedLightOPtion), network},
        {CAP(hasTempoReportACKAuto), {12, 16, 18, 19, 25}},
        {CAP(hasShortMusics), vesk},
        {CAP(hasTXMsgInhib), vesk},
        {CAP(hasMenuTechPOCSAG), vesk},
        {CAP(hasMenuTorche), vesk},
        {CAP(hasKbdLongTempo), vesk},
        {CAP(hasTempoPTIrepeat), vesk},
        {CAP(hasTempoPreAlertPTI), vesk},
        {CAP(hasTempoPausePTI), vesk},
        {CAP(hasPersoVibreurPreAlertPTI), vesk},
        {CAP(PTI_menuAllwaysVisible), allBut(vesk)},
        {CAP(isVorloATMegaWithSoundVol), atmega},
        {CAP(hasChSpacing), {10, 12, 15, 16, 18, 19, 24, 27, 28, 31, 32, 33}},
        {CAP(hasStopRepeatSOSbyMsg), {3, 10, 15, 20, 26, 27, 30, 31}},
        {CAP(hasPersoGermanOTA), {4, 5, 21, 22, 24, 28, 29, 32, 33}},
        {CAP(hasCustoSysSurveyRXmsg),
         {1, 2, 4, 5, 12, 14, 16, 17, 18, 19, 21, 22, 24, 25, 28, 29, 32, 33}},
        {CAP(hasNewOutOfRangeSignal), allBut({0, 7, 9, 25})},
        {CAP(hasDispoTimeWindow), unite({8, 9, 10, 15, 20, 26, 27, 30, 31}, stm32)},
        {CAP(hasVolMenu), {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 20, 21, 22, 23, 26, 27, 30, 31}},
        {CAP(hasUS_POCSAG),
         {4, 5, 8, 10, 11, 12, 13, 15, 18, 20, 21, 22, 23, 24, 26, 27, 28, 30, 31, 32, 33}},
        {CAP(hasCaseSensitiveTextFilters),
         {4, 5, 8, 9, 10, 11, 15, 17, 20, 21, 22, 26, 27, 30, 31}},
        {CAP(hasColoredBacklight), allBut(atmega)},
        {CAP(hasRepeatedSignal_outOfRange), allBut(atmega)},
        {CAP(hasLoraParams), stm32},
        {CAP(hasComplexSysSurvey), unite({12, 16, 25}, stm32)},
        {CAP(hasACKautoRandPossibility), {12, 16, 25}},
        {CAP(hasUserNameInTXPOCSGAGpossibility), unite({12, 16, 25}, stm32)},
        {CAP(hasTechnicalPassWord), unite({12, 16, 25}, stm32)},
        {CAP(hasTxPOCSAG_Npagers), stm32},
        {CAP(hasIoTmsgWithVectors), stm32},
    };
    return rows;
}

#undef CAP

}  // namespace

// Tests both directions: a model in the set must answer true, and each model outside it must
// answer false. A query that becomes true for one model too many fails as well.
TEST(ImageModels, CapabilityQueriesAnswerTrueExactlyForTheirModels)
{
    // Each image is created once and shared by all rows. The position in the vector is the model
    // number, which the loop below relies on.
    std::vector<std::unique_ptr<TVorloE2P>> images;
    for (int m = 0; m < softModeCount; ++m)
        images.push_back(modelImage(m));
    for (const CapabilityRow &row : capabilityRows()) {
        for (int m = 0; m < softModeCount; ++m)
            EXPECT_EQ(row.query(*images[m]), row.models.count(m) == 1)
                << row.name << " on model " << m;
    }
}

TEST(ImageModels, ModelRulesWithoutALayoutQuery)
{
    // isE2PWithPLL is static and takes the model number, so no image is needed to ask it.
    const std::set<int> pll{2, 4, 5, 7, 10, 12, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28, 29, 31, 32, 33};
    for (int m = 0; m < softModeCount; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(TVorloE2P::isE2PWithPLL(static_cast<TSoftMode>(m)), pll.count(m) == 1);
        // The two groups have no model in common, so the order of the tests does not matter. Model
        // 3 gives 0, model 10 gives 10, and model 24, which is in neither group, gives 5.
        const int filters = atmega.count(m) ? 0 : network.count(m) ? 10 : 5;
        EXPECT_EQ(modelImage(m)->TextFiltersNbr(), filters);
    }
}

// One SMS vector is enough for hasSendSMS to answer true, with two limits: the availability vector
// counts only when its menu is validated, and switching the data network off overrides everything.
TEST(ImageModels, SmsReportingFollowsTheVectorsUnlessTheDataNetworkIsOff)
{
    // The cases change one cause at a time, starting from a case where no vector uses SMS. The
    // third has an SMS vector for availability but no menu, so it answers false. The last one sets
    // every SMS cause and still expects false because gprsOff is true.
    struct Case {
        const char *what;
        bool gprsOff, kolvante;
        T_InfoVect dispo, ackMan, txMsg;
        bool sos;
        bool sendsSMS;
    };
    // clang-format off
    const Case cases[] = {
        {"every vector on the data network", false, true,  sendGPRS,     sendGPRS,     sendGPRS,     false, false},
        {"availability by SMS",              false, true,  sendSMS,      sendGPRS,     sendGPRS,     false, true},
        {"availability without its menu",    false, false, sendGPRS_SMS, sendGPRS,     sendGPRS,     false, false},
        {"manual ACK by SMS",                false, false, sendGPRS,     sendGPRS_SMS, sendGPRS,     false, true},
        {"sent messages by SMS",             false, false, sendGPRS,     sendGPRS,     sendSMS,      false, true},
        {"SOS by SMS",                       false, false, sendGPRS,     sendGPRS,     sendGPRS,     true,  true},
        {"data network off",                 true,  true,  sendSMS,      sendSMS,      sendSMS,      true,  false},
    };
    // clang-format on
    for (int model : {3, 10}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "model " << model << ": " << c.what);
            // A fresh image for each case, so that no setting is carried over from the case
            // before.
            auto image = modelImage(model);
            // The present parameters are read first and only four fields are replaced. The other
            // fields go back as the new image had them.
            T_sendSMS sms = image->sendSMSparams();
            sms.params.dispoVect = c.dispo;
            sms.params.ACKmanVect = c.ackMan;
            sms.params.TXMsgVect = c.txMsg;
            sms.params.SMS_SOS = c.sos;
            image->setSendSMSparams(sms);
            image->setGPRSOff(c.gprsOff);
            image->setValidationMenuKolvante(c.kolvante);
            EXPECT_EQ(image->hasSendSMS(), c.sendsSMS);
        }
    }
}
