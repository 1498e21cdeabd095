// The homes: their points at every level, the clamping of the level with the seed of the clamped level,
// and the cottage's looks.
#include "OstrelModels/Homes/HomeModels.hpp"

#include "OstrelModels/Library/BuildingModels.hpp"
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace om {
namespace {

using test::expectNear;

TEST(HomeModels, PointsPerLevel) {
    struct Case {
        std::int64_t level;
        Float3 cottageSmoke, cottageLight, longSmoke, longLight;
    };
    const Case cases[] = {
        {0, {-0.15f, 0.68f, -0.04f}, {-0.12f, 0.2f, 0.26f}, {-0.36f, 0.89f, -0.08f}, {-0.12f, 0.29f, 0.44f}},
        {1, {-0.19f, 0.72f, -0.04f}, {-0.12f, 0.2f, 0.29f}, {-0.5f, 0.98f, -0.1f}, {-0.12f, 0.29f, 0.5f}},
        {2, {-0.22f, 0.85f, -0.04f}, {-0.12f, 0.2f, 0.32f}, {-0.56f, 1.17f, -0.12f}, {-0.12f, 0.29f, 0.54f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (std::int64_t v = 0; v < 3; ++v) {
            const ModelDef cottage = HomeModels::cottage(v, c.level);
            ASSERT_EQ(cottage.points.size(), 2u);
            expectNear(cottage.points.at("smoke"), c.cottageSmoke);
            expectNear(cottage.points.at("light"), c.cottageLight);
        }
        const ModelDef longhouse = HomeModels::longhouse(c.level);
        ASSERT_EQ(longhouse.points.size(), 2u);
        expectNear(longhouse.points.at("smoke"), c.longSmoke);
        expectNear(longhouse.points.at("light"), c.longLight);
    }
}

TEST(HomeModels, LevelsOutsideTheRangeBuildTheNearestLevel) {
    for (std::int64_t v = 0; v < 3; ++v) {
        EXPECT_EQ(test::meshDigest(*HomeModels::cottage(v, 7).builder),
                  test::meshDigest(*HomeModels::cottage(v, 2).builder));
        EXPECT_EQ(test::meshDigest(*HomeModels::cottage(v, -4).builder),
                  test::meshDigest(*HomeModels::cottage(v, 0).builder));
    }
    EXPECT_EQ(test::meshDigest(*HomeModels::longhouse(7).builder),
              test::meshDigest(*HomeModels::longhouse(2).builder));
    EXPECT_EQ(test::meshDigest(*HomeModels::longhouse(-1).builder),
              test::meshDigest(*HomeModels::longhouse(0).builder));
    // The building type's model is the first look at level 0.
    EXPECT_EQ(test::meshDigest(*BuildingModels::make(BuildingType::cottage).builder),
              test::meshDigest(*HomeModels::cottage(0, 0).builder));
    EXPECT_EQ(test::meshDigest(*BuildingModels::make(BuildingType::longhouse, 3).builder),
              test::meshDigest(*HomeModels::longhouse(0).builder));
}

TEST(HomeModels, TheLooksDifferAndANegativeLookIsRefused) {
    const std::uint64_t a = test::meshDigest(*HomeModels::cottage(0, 1).builder);
    const std::uint64_t b = test::meshDigest(*HomeModels::cottage(1, 1).builder);
    const std::uint64_t c = test::meshDigest(*HomeModels::cottage(2, 1).builder);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_THROW(HomeModels::cottage(-1, 0), std::invalid_argument);
    EXPECT_THROW(HomeModels::cottage(INT64_MIN, 2), std::invalid_argument);
}

} // namespace
} // namespace om
