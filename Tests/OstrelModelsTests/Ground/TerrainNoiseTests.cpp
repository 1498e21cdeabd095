// The terrain height field: tile centres, the two-triangle mesh surface, relief, the clamped height and
// the value noise.
#include "OstrelModels/Ground/TerrainNoise.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(TerrainNoise, TileCentresLowerOddColumnsByHalfARow) {
    struct Case {
        Tile t;
        Float2 centre;
    };
    for (const Case& c : {Case{{0, 0}, {0.4330127f, 0.5f}}, Case{{1, 0}, {1.2990381f, 1.0f}},
                          Case{{-1, 0}, {-0.4330127f, 1.0f}}}) {
        EXPECT_EQ(TerrainNoise::center(c.t).x, c.centre.x) << c.t.description();
        EXPECT_EQ(TerrainNoise::center(c.t).y, c.centre.y) << c.t.description();
    }
}

TEST(TerrainNoise, MeshHeightFollowsTheTwoTrianglesOfACell) {
    auto sim = test::bareRealm(8, 8);
    Terrain& t = sim->state.terrain;
    test::setCorner(t, 2, 3, 0.5f);
    test::setCorner(t, 3, 3, 1.0f);
    test::setCorner(t, 2, 4, -1.0f); // floored at −0.3
    test::setCorner(t, 3, 4, 0.25f);
    const float p = TerrainNoise::colPitch;
    // At corners: the floored elevation × 0.6.
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 2 * p, 3), 0.3f);
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 2 * p, 4), -0.18f);
    // On the diagonal both triangles give a + u (d − a).
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 2.5f * p, 3.5f), (0.5f + 0.5f * (0.25f - 0.5f)) * 0.6f);
    // Below the diagonal (u > v) the triangle a, b, d; above it a, cc, d.
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 2.75f * p, 3.25f),
                    (0.5f + 0.75f * (1.0f - 0.5f) + 0.25f * (0.25f - 1.0f)) * 0.6f);
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 2.25f * p, 3.75f),
                    (0.5f + 0.25f * (0.25f - -0.3f) + 0.75f * (-0.3f - 0.5f)) * 0.6f);
    // Off the map: the border cells, u = 1 at the far edge and 0 before the near one.
    test::setCorner(t, 8, 0, 0.4f);
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 8 * p, 0), 0.24f);
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, 20 * p, -3), 0.24f);
    EXPECT_FLOAT_EQ(TerrainNoise::meshHeight(t, -5, 3), 0);
}

TEST(TerrainNoise, ReliefIgnoresTheFloorAndHeightNeverFallsBelowIt) {
    auto sim = test::bareRealm(8, 8);
    Terrain& t = sim->state.terrain;
    test::setCorner(t, 1, 1, 0.2f);
    test::setCorner(t, 2, 1, 0.5f);
    test::setCorner(t, 1, 2, 0.1f);
    test::setCorner(t, 2, 2, -1.0f);
    const float x = 1.5f * TerrainNoise::colPitch;
    EXPECT_FLOAT_EQ(TerrainNoise::relief(t, x, 1.5f), 0.9f);
    EXPECT_FLOAT_EQ(TerrainNoise::relief(t, 6.5f * TerrainNoise::colPitch, 6.5f), 0.0f);
    EXPECT_FLOAT_EQ(TerrainNoise::height(t, 2 * TerrainNoise::colPitch, 2), -0.03f);
}

TEST(TerrainNoise, SmoothNoiseMeetsTheLatticeHashesAndStaysBelowOne) {
    for (const auto& [x, y] : {std::pair{0, 0}, {3, -2}, {-7, 11}})
        EXPECT_EQ(TerrainNoise::smooth(x, y, 99), hash01(x, y, 99));
    for (int i = 0; i < 200; ++i) {
        const double v = TerrainNoise::smooth(i * 0.37 - 20, i * 0.11, 5);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
    }
}

} // namespace
} // namespace om
