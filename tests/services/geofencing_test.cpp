// Geofencing zones between the image and the map plug-in.
#include "device/vorlo.h"
#include "services/pluginCalls.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Stored values are unsigned and count from the south pole and from longitude -180, in steps of
// 1/6,000,000 degree. Latitude 48.5 gives (48.5 + 90) * 6,000,000 = 831,000,000, and longitude
// -2.25 gives 177.75 * 6,000,000 = 1,066,500,000.
TEST(GeofencingPoints, ConversionAtTheEdges)
{
    struct Case {
        double latitude, longitude;
        quint32 storedLatitude, storedLongitude;
    };
    // Longitude 180 is stored as 2,160,000,000, which is above the signed 32-bit maximum of
    // 2,147,483,647, so these values must stay quint32.
    const Case cases[] = {
        {-90, -180, 0, 0},
        {90, 180, 1080000000u, 2160000000u},
        {0, 0, 540000000u, 1080000000u},
        {48.5, -2.25, 831000000u, 1066500000u},
    };
    for (const Case &c : cases) {
        bool latOk = false, longOk = false;
        EXPECT_EQ(storedGeofencingLatitude(c.latitude, &latOk), c.storedLatitude) << c.latitude;
        EXPECT_EQ(storedGeofencingLongitude(c.longitude, &longOk), c.storedLongitude) << c.longitude;
        EXPECT_TRUE(latOk && longOk);
        EXPECT_DOUBLE_EQ(geofencingLatitude(c.storedLatitude), c.latitude);
        EXPECT_DOUBLE_EQ(geofencingLongitude(c.storedLongitude), c.longitude);
    }
    // Beyond the poles or the antimeridian, or no number: nothing to store.
    for (double bad : {90.0001, -90.0001, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // Starts as true so that a conversion which forgets to write the flag fails the test; the
        // accepted cases above start from false for the same reason.
        bool ok = true;
        storedGeofencingLatitude(bad, &ok);
        EXPECT_FALSE(ok) << bad;
    }
    for (double bad : {180.0001, -180.0001}) {
        bool ok = true;
        storedGeofencingLongitude(bad, &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(GeofencingZones, ZoneCountFollowsTheModel)
{
    struct Case {
        int model;
        int zones;
    };
    // The count does not follow the order of the model numbers: 20 and 26 have three zones while
    // 24 between them has one, so a range test would not do.
    const Case cases[] = {{9, 3}, {10, 3}, {15, 3}, {20, 3}, {26, 3}, {27, 3}, {30, 3}, {31, 3},
                          {3, 1},  {4, 1},  {12, 1}, {24, 1}, {32, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(geofencingZonesMax(c.model), c.zones) << c.model;
}

// Each announced count matches its coordinate list, as storing requires. The coordinates are exact
// in a float, so the stored integers can be compared exactly, and the second point sits on both
// limits, the pole and the antimeridian.
TGeofencingDatas threeZones()
{
    TGeofencingDatas data;
    data.NzonesMax = 3;
    data.NptsZone = {2, 1, 1};
    data.CoordTab[0] = {{48.5f, -2.25f}, {-90.f, 180.f}};
    data.CoordTab[1] = {{10.f, 20.f}};
    data.CoordTab[2] = {{-10.f, -20.f}};
    return data;
}

TEST(GeofencingZones, RoundTripOnACellularModel)
{
    auto image = TVorloE2P::create(TSoftMode(9));
    SetGeofencingParams(*image, threeZones());
    const TGeofencingDatas back = GetGeofencingParams(*image, "DE.CH");
    // The map's language is the part before the dot, in lower case.
    EXPECT_EQ(back.language, "de");
    EXPECT_EQ(back.NzonesMax, 3);
    EXPECT_EQ(back.NptsMax, image->NbreMaxPointsGeofencing());
    EXPECT_EQ(back.NptsZone, (std::array<quint8, 3> {2, 1, 1}));
    ASSERT_EQ(back.CoordTab[0].size(), 2u);
    EXPECT_FLOAT_EQ(back.CoordTab[0][0].latitude, 48.5f);
    EXPECT_FLOAT_EQ(back.CoordTab[0][0].longitude, -2.25f);
    EXPECT_FLOAT_EQ(back.CoordTab[0][1].latitude, -90.f);
    EXPECT_FLOAT_EQ(back.CoordTab[0][1].longitude, 180.f);
    EXPECT_FLOAT_EQ(back.CoordTab[2][0].longitude, -20.f);
    // The image numbers its zones from 1 but their points from 0, whereas CoordTab and NptsZone
    // count zones from 0.
    EXPECT_EQ(image->getLatGeofencing(1, 0), 831000000u);
}

TEST(GeofencingZones, OtherModelsStoreOneZone)
{
    std::unique_ptr<TVorloE2P> image;
    // Looks for the first model outside the network ones that can hold geofencing points.
    // Resetting a rejected image keeps the loop going, since it stops at the first image kept.
    for (int model = 1; model < softModeCount && !image; ++model) {
        image = TVorloE2P::create(TSoftMode(model));
        if (isNetworkModel(model) || image->NbreMaxPointsGeofencing() == 0)
            image.reset();
    }
    ASSERT_TRUE(image);
    // Three zones are offered but this model keeps only the first; the others are dropped without
    // disturbing its two points.
    SetGeofencingParams(*image, threeZones());
    const TGeofencingDatas back = GetGeofencingParams(*image, "NL.BE");
    EXPECT_EQ(back.language, "nl");
    EXPECT_EQ(back.NzonesMax, 1);
    EXPECT_EQ(back.NptsZone[0], 2);
    EXPECT_TRUE(back.CoordTab[1].empty());
}

TEST(GeofencingZones, ZoneThatCannotBeStoredGetsNoPoints)
{
    auto image = TVorloE2P::create(TSoftMode(9));
    TGeofencingDatas data = threeZones();
    // Index 1 here is zone 2 of the image. Refusal works zone by zone: zones 2 and 3 end with no
    // points while zone 1 keeps both of its own.
    data.CoordTab[1] = {{91.f, 0.f}};            // beyond the pole
    data.NptsZone[2] = 5;                          // more points announced than given
    SetGeofencingParams(*image, data);
    EXPECT_EQ(image->getNbrePtsGeofencing(1), 2);
    EXPECT_EQ(image->getNbrePtsGeofencing(2), 0);
    EXPECT_EQ(image->getNbrePtsGeofencing(3), 0);

    data = threeZones();
    // The count and the list agree at 91, so only the image's capacity can cause the refusal. Zone
    // 1 held two points from the call before, so reading 0 also shows that the old count is
    // cleared.
    data.NptsZone[0] = 91;
    data.CoordTab[0].resize(91);
    SetGeofencingParams(*image, data); // more than the image holds
    EXPECT_EQ(image->getNbrePtsGeofencing(1), 0);
}

} // namespace
