// The bank between land and water: coastal cells, wetness and bank value, the coast heights on either side
// of the water line, shared fine points and the water sheet.
#include "OstrelModels/Ground/Shoreline.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

namespace om {
namespace {

struct Shape {
    const char* name;
    std::function<void(Terrain&)> shape;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> list = {
        {"all land", [](Terrain&) {}},
        {"one lake",
         [](Terrain& t) {
             test::digLake(t, {8, 8}, 3);
         }},
        {"checkerboard", test::checkerboard},
        {"ridge and lake",
         [](Terrain& t) {
             test::ridge(t, 3);
             test::digLake(t, {3, 10}, 2);
         }},
    };
    return list;
}

TEST(Shoreline, DryLandHasNoCoastAndNoWater) {
    auto sim = test::bareRealm(12, 10);
    const Shoreline shore(sim->state.terrain);
    for (std::int64_t y = 0; y < 10; ++y)
        for (std::int64_t x = 0; x < 12; ++x)
            EXPECT_FALSE(shore.isCoastal(x, y) || shore.isWaterCell(x, y));
    const Shoreline::CoastGeometry geo = shore.buildGeometry(sim->state.terrain);
    EXPECT_TRUE(geo.vertices.empty() && geo.indices.empty() && geo.water.vertices.empty());
    EXPECT_EQ(shore.wetness(3, 3), 0);
    EXPECT_EQ(shore.signedBank(3, 3), 0.5f);
}

TEST(Shoreline, OpenWaterIsFullyWet) {
    auto sim = test::bareRealm(16, 16);
    test::digLake(sim->state.terrain, {8, 8}, 4);
    const Shoreline shore(sim->state.terrain);
    const Float2 c = TerrainNoise::center({8, 8});
    EXPECT_EQ(shore.wetness(c.x, c.y), 1);
    EXPECT_EQ(shore.signedBank(c.x, c.y), -0.5f);
    EXPECT_FALSE(shore.isCoastal(8, 8));
    EXPECT_TRUE(shore.isWaterCell(8, 8));
}

TEST(Shoreline, CoastStripsKeepToTheirSideOfTheWaterLineAndShareTheirFinePoints) {
    for (const Shape& s : shapes()) {
        auto sim = test::bareRealm(16, 16);
        s.shape(sim->state.terrain);
        const Shoreline shore(sim->state.terrain);
        const Shoreline::CoastGeometry geo = shore.buildGeometry(sim->state.terrain);
        for (const Shoreline::CoastVertex& v : geo.vertices) {
            if (v.signedBank > 0)
                ASSERT_GE(v.position.y, Shoreline::waterY) << s.name;
            else
                ASSERT_LE(v.position.y, Shoreline::waterY) << s.name;
            ASSERT_LE(std::fabs(v.signedBank), 0.503f) << s.name;
            ASSERT_GE(v.beach, 0);
            ASSERT_LE(v.beach, 1);
        }
        // Neighbouring coastal cells share the fine points of their common edges.
        std::int64_t coastal = 0;
        for (std::int64_t y = 0; y < 16; ++y)
            for (std::int64_t x = 0; x < 16; ++x)
                coastal += shore.isCoastal(x, y) ? 1 : 0;
        EXPECT_EQ(geo.indices.size(), static_cast<std::size_t>(coastal) * 36 * 6) << s.name;
        std::set<std::tuple<float, float>> seen;
        for (const Shoreline::CoastVertex& v : geo.vertices)
            EXPECT_TRUE(seen.emplace(v.position.x, v.position.z).second)
                << s.name << ": a fine point made twice";
        for (const std::uint32_t i : geo.indices)
            ASSERT_LT(i, geo.vertices.size());
        std::set<std::tuple<float, float>> water;
        for (const RenderVertex& v : geo.water.vertices) {
            EXPECT_TRUE(water.emplace(v.position.x, v.position.z).second) << s.name;
            EXPECT_EQ(v.position.y, Shoreline::waterY);
            EXPECT_GE(v.params.x, 0);
            EXPECT_GE(v.params.y, 0);
            EXPECT_LE(v.params.y, 1);
        }
        for (const std::uint32_t i : geo.water.indices)
            ASSERT_LT(i, geo.water.vertices.size());
        if (coastal > 0) {
            EXPECT_FALSE(geo.water.indices.empty()) << s.name;
        }
    }
}

TEST(Shoreline, BeachinessRunsFromNoSandToAllSand) {
    bool none = false, full = false;
    for (int i = 0; i < 400; ++i) {
        const float b = Shoreline::beachiness(i * 0.7f, i * 1.3f, 11);
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 1);
        none = none || b == 0;
        full = full || b == 1;
    }
    EXPECT_TRUE(none && full);
}

} // namespace
} // namespace om
