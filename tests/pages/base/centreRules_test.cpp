// The centre rules shared by the availability page and the IoT status page.
#include "pages/base/centreRules.h"

#include "device/vorlo.h"
#include "texts/applicationTexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace c = jov::pages::centres;

namespace {

// An image whose centres hold the given numbers and names ("" no name).
std::unique_ptr<TVorloE2P> centresImage(std::array<quint16, 5> numbers, std::array<const char *, 5> names = {})
{
    // The counter i is 0-based, so index 0 is the centre the hints and comments call centre 1.
    auto image = TVorloE2P::create(SMVorlo3_128ti);
    for (int i = 0; i < c::centreCount; ++i) {
        image->setNumCentre(i, numbers[size_t(i)]);
        // A name left out of the braces is a null pointer from aggregate initialisation. It is
        // stored as an empty name, just like "".
        image->setNomCentre(i, names[size_t(i)] ? QByteArray(names[size_t(i)]) : QByteArray());
    }
    return image;
}

// This value in a slot ends the list, whereas 0 keeps the slot in use with no number yet.
constexpr quint16 U = c::unusedCentre;

} // namespace

// The count stops at the first U whatever follows it: {1, 2, U, 4, 5} gives 2 although slots 4 and
// 5 still hold numbers.
TEST(CentreRulesTest, TheListEndsAtTheFirstUnusedCentre)
{
    EXPECT_EQ(c::usedCentres(*centresImage({U, 5, 6, U, U})), 0);
    EXPECT_EQ(c::usedCentres(*centresImage({1, 2, U, 4, 5})), 2);
    EXPECT_EQ(c::usedCentres(*centresImage({1, 2, 3, 4, 5})), 5);
}

TEST(CentreRulesTest, Check)
{
    struct Case
    {
        const char *what;
        std::array<quint16, 5> numbers;
        std::array<const char *, 5> names;
        bool ok;
        // Entries left out of these arrays are false, so a case lists marks only up to the last
        // one it expects: {false, true} marks centre 2 alone.
        std::array<bool, 5> numberMarked;
        std::array<bool, 5> nameMarked;
        bool switchMarked;
    };
    const Case cases[] = {
        {"not used", {U, 0, 0, 0, 0}, {}, true, {}, {}, false},
        {"two good centres", {12, 34, U, 0, 0}, {"A", "B"}, true, {}, {}, false},
        {"switched on: centre 1 numbered 0", {0, U, U, U, U}, {}, false, {true, true}, {true}, true},
        {"one centre needs a second", {12, U, U, U, U}, {"A"}, false, {false, true}, {}, false},
        {"a centre without a name", {12, 34, U, U, U}, {"A", ""}, false, {}, {false, true}, false},
        {"centres after the list end are not checked", {12, 34, U, 0, 0}, {"A", "B"}, true, {}, {}, false},
        {"a stored number above 999 is the image's own", {12, 1000, U, U, U}, {"A", "B"}, true, {}, {}, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        auto image = centresImage(k.numbers, k.names);
        const c::TCentreCheck check = c::checkCentres(*image);
        EXPECT_EQ(check.ok, k.ok);
        // An empty hint means unmarked, so the table checks only where marks stand. The texts of
        // two of them are compared after the loop.
        EXPECT_EQ(!check.switchHint.isEmpty(), k.switchMarked);
        for (int i = 0; i < c::centreCount; ++i) {
            EXPECT_EQ(!check.numberHints[size_t(i)].isEmpty(), k.numberMarked[size_t(i)]) << "number " << i;
            EXPECT_EQ(!check.nameHints[size_t(i)].isEmpty(), k.nameMarked[size_t(i)]) << "name " << i;
        }
    }
    const c::TCentreCheck one = c::checkCentres(*centresImage({12, U, U, U, U}, {"A"}));
    EXPECT_EQ(one.numberHints[1], c::centreNumberHint());
    EXPECT_EQ(c::checkCentres(*centresImage({12, 34, U, U, U}, {"A", ""})).nameHints[1], getApplicationString(65));
}

TEST(CentreRulesTest, SwitchAndTypedNumbers)
{
    auto image = centresImage({U, U, U, U, U});
    // Switching on changes centre 1 from U to 0, which is enough to count as in use. Switching off
    // puts U back.
    c::setMultipleCentres(*image, true);
    EXPECT_EQ(image->getNumCentre(0), 0);
    EXPECT_TRUE(c::multipleCentres(*image));
    c::setMultipleCentres(*image, false);
    EXPECT_EQ(image->getNumCentre(0), U);

    // Empty text is valid because it clears a number. A typed 0 is refused even though the image
    // itself uses 0 for a centre still without a number.
    for (const char *text : {"", "1", "999"})
        EXPECT_TRUE(c::centreNumberTextValid(QString::fromLatin1(text))) << text;
    for (const char *text : {"0", "1000", "12a"})
        EXPECT_FALSE(c::centreNumberTextValid(QString::fromLatin1(text))) << text;

    // Clearing depends on the position. Index 2 becomes U and cuts the list to two, but index 1
    // becomes 0, as U there would leave a single centre. The refused "1000" must leave 12 in
    // place.
    image = centresImage({12, 34, 56, 78, U});
    EXPECT_TRUE(c::storeCentreNumber(*image, 2, QString()));
    EXPECT_EQ(image->getNumCentre(2), U);
    EXPECT_EQ(c::usedCentres(*image), 2); // centres 4 and 5 drop out with it
    EXPECT_TRUE(c::storeCentreNumber(*image, 1, QString()));
    EXPECT_EQ(image->getNumCentre(1), 0); // centres 1 and 2 stay in use
    EXPECT_FALSE(c::storeCentreNumber(*image, 0, QStringLiteral("1000")));
    EXPECT_EQ(image->getNumCentre(0), 12);

    c::clearCentres(*image);
    for (int i = 0; i < c::centreCount; ++i)
        EXPECT_EQ(image->getNumCentre(i), U);
}
