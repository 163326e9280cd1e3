// Every model the program offers: a new image carries its layout mark and
// size, and the fixing after a read leaves a new image as it is.
#include "device/vorlo.h"

#include <gtest/gtest.h>

namespace {

struct OfferedModel {
    int model;
    const char *mark; // nullptr: the layout writes no mark
    int size;
};

// Marks: base layout "VW  1.0" (no PLL), "VWs 1.0" (PLL), "VIII2.3"
// (model 3); 512k "V5121.0", "V5121.1" (Vesk), "VEFA1.0" (model 25);
// WPF-AS "VWFA1.0"; STM32 "1.0.0.0", "2.0.0.0" (model 29), none on 33.
const OfferedModel offeredModels[] = {
    {1, "VW  1.0", 7744},   {2, "VWs 1.0", 7744},   {3, "VIII2.3", 8576},   {4, "V5121.0", 21760},
    {5, "V5121.0", 21760},  {7, "V5121.0", 21760},  {9, "V5121.0", 21760},  {10, "V5121.0", 21760},
    {12, "V5121.1", 20224}, {15, "V5121.0", 21760}, {16, "V5121.1", 20224}, {17, "VWFA1.0", 6656},
    {20, "V5121.0", 21760}, {24, "1.0.0.0", 26240}, {25, "VEFA1.0", 20224}, {26, "V5121.0", 21760},
    {27, "V5121.0", 21760}, {28, "1.0.0.0", 26240}, {29, "2.0.0.0", 26240}, {30, "V5121.0", 21760},
    {32, "1.0.0.0", 26240}, {33, nullptr, 7680},    {31, "V5121.0", 21760},
};

// Bytes that the specified defaults leave for the first fixing to change:
// - the base layout's defaults set the sub-address masks of profiles 1 to 4
//   (5052-5067) to 0xFF after their own fixing, and the next fixing clears
//   the masks of the identities that no profile names;
// - model 25's fixing resets, at every run, transmitter message 2 (4962) and
//   the named availability and transmitter lists (18673-19738) that its
//   defaults have just filled.
struct KnownChange {
    int model, from, to;
};
constexpr KnownChange knownFirstFixingChanges[] = {
    {1, 5052, 5067}, {2, 5052, 5067}, {3, 5052, 5067}, {25, 4962, 4962}, {25, 18673, 19738},
};

bool isKnownFirstFixingChange(int model, int adr)
{
    for (const KnownChange &k : knownFirstFixingChanges)
        if (k.model == model && adr >= k.from && adr <= k.to)
            return true;
    return false;
}

class OfferedModels : public ::testing::TestWithParam<OfferedModel> {};

QByteArray memoryOf(const TVorloE2P &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.bytes().data()), image.E2P_size());
}

} // namespace

TEST_P(OfferedModels, NewImageHasItsMarkSizeAndSurvivesTheFixing)
{
    const OfferedModel m = GetParam();
    auto image = TVorloE2P::create(static_cast<TSoftMode>(m.model));
    EXPECT_EQ(image->E2P_size(), m.size);
    if (m.mark)
        EXPECT_EQ(memoryOf(*image).left(7), QByteArray(m.mark));
    const QByteArray created = QByteArray(reinterpret_cast<const char *>(image->bytes().data()),
                                          int(image->bytes().size()));
    image->setFixedBytes();
    const QByteArray fixed(reinterpret_cast<const char *>(image->bytes().data()), int(image->bytes().size()));
    for (int adr = 0; adr < fixed.size(); ++adr)
        if (fixed[adr] != created[adr] && !isKnownFirstFixingChange(m.model, adr))
            ADD_FAILURE() << "model " << m.model << ", byte " << adr << ": " << int(quint8(created[adr]))
                          << " -> " << int(quint8(fixed[adr]));
}

INSTANTIATE_TEST_SUITE_P(All, OfferedModels, ::testing::ValuesIn(offeredModels),
                         [](const ::testing::TestParamInfo<OfferedModel> &info) {
                             return "Model" + std::to_string(info.param.model);
                         });
