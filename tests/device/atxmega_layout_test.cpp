// The 512k layout as a whole: excluded transfer areas, PIN address,
// colour conversions, text-filter delete lengths.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

using jovtest::blank512k;

namespace {

// A page counts as excluded when both its ends, taken as inclusive, fall inside one and the same
// range. Partial overlap gives false: 2944..3071 overlaps 2984..3594 but starts too low, so it
// stays transferable.
TEST(Atx512kLayout, ExcludedAreasOfModels5And21AgainstModel10)
{
    struct Case {
        int start, end;
        bool excluded;
    };
    const Case cases[] = {
        {2944, 3071, false},    // reaches below 2984
        {3072, 3199, true},     // inside 2984..3594
        {2984, 3594, true},     // exactly one range
        {3584, 3711, false},    // straddles the end of a range
        {16640, 16767, false},  // reaches past 16675
        {14336, 14463, true},
        {0, 127, false},        // before the first range
        {20000, 20127, false},  // after the last range
    };
    for (int model : {5, 21}) {
        auto image = blank512k(model);
        for (const Case &c : cases)
            EXPECT_EQ(image->isExcludedE2PArea(c.start, c.end), c.excluded)
                << "model " << model << " page " << c.start << ".." << c.end;
    }
    auto model10 = blank512k(10);
    // 170 pages of 128 bytes cover 0..21759, and none of them is excluded on model 10.
    for (int page = 0; page < 170; ++page)
        EXPECT_FALSE(model10->isExcludedE2PArea(128 * page, 128 * page + 127)) << page;
}

TEST(Atx512kLayout, ExcludedAreasDifferPerModel)
{
    // 2885..2983 is excluded on model 7 only; 7336..7367 on models 5, 8, 21.
    EXPECT_TRUE(blank512k(7)->isExcludedE2PArea(2885, 2983));
    // The same span that model 7 excludes is ordinary memory here, so the ranges have to be looked
    // up per model.
    EXPECT_FALSE(blank512k(5)->isExcludedE2PArea(2885, 2983));
    EXPECT_TRUE(blank512k(8)->isExcludedE2PArea(7336, 7367));
    EXPECT_FALSE(blank512k(9)->isExcludedE2PArea(7336, 7367));
    EXPECT_TRUE(blank512k(9)->isExcludedE2PArea(7368, 7815));
    EXPECT_FALSE(blank512k(11)->isExcludedE2PArea(7368, 7815));
    EXPECT_FALSE(blank512k(12)->isExcludedE2PArea(7368, 7815));
}

TEST(Atx512kLayout, BacklightConversions)
{
    // Arguments run blue, red, green: blue with green gives cyan, while red with green gives
    // orange.
    EXPECT_EQ(Tvorlo_512kE2P::backlightFromCde(true, false, true), TBacklight::cyan);
    EXPECT_EQ(Tvorlo_512kE2P::backlightFromCde(false, false, false), TBacklight::off);
    EXPECT_EQ(Tvorlo_512kE2P::backlightFromCde(true, true, true), TBacklight::blanc);
    EXPECT_EQ(Tvorlo_512kE2P::backlightFromCde(false, true, true), TBacklight::orange);
    // Checks that backlightToCde and backlightFromCde are inverses over the whole enum, so a new
    // colour needs an entry in both directions.
    for (int c = 0; c < backlightCount; ++c) {
        const TBacklightCde cde = Tvorlo_512kE2P::backlightToCde(static_cast<TBacklight>(c));
        EXPECT_EQ(Tvorlo_512kE2P::backlightFromCde(cde.blue, cde.red, cde.green), static_cast<TBacklight>(c));
    }
}

TEST(Atx512kLayout, AddressQueries)
{
    // An address query may answer even where the value is not kept: setTextFilter leaves 19921
    // untouched on model 12.
    EXPECT_EQ(blank512k(12)->getTextFilterDeleteLengthAdr(), 19921u);
    EXPECT_EQ(blank512k(10)->getTextFilterDeleteLengthAdr(), 17240u);
    EXPECT_EQ(blank512k(10)->getPinCodeAdr(), 13935u);
    // Address 0 stands for "this model has none", so callers must test for it before reading or
    // writing there.
    EXPECT_EQ(blank512k(17)->getPinCodeAdr(), 0u);
    EXPECT_EQ(blank512k(10)->getPinCodeMarkAdr(), 0u);
}

TEST(Atx512kLayout, ExtendedMenuFlagsWorkOnEveryModel)
{
    for (int model : {4, 10, 12}) {
        auto image = blank512k(model);
        // The argument is the bit mask itself, not a bit number: 8 appears unchanged in byte
        // 14007.
        image->setExtMenuFlag3(8, true);
        EXPECT_EQ(image->getE2PByte(14007), 8) << model;
        EXPECT_TRUE(image->getExtMenuFlag3(8)) << model;
    }
}

}  // namespace
