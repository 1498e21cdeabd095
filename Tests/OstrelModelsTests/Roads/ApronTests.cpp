// Aprons before finished buildings and the jetties and buoys of waterways.
#include "OstrelModels/Ground/RealmGround.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

std::int64_t addBuilding(Simulation& sim, BuildingType type, Tile at, bool finished) {
    return sim.state.buildings.insert([&](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = type;
        b.tile = at;
        if (!finished) b.construction = ConstructionState{};
        return b;
    });
}

TEST(Aprons, OnlyFinishedBuildingsGetAnEarthOvalBeforeTheirDoor) {
    auto sim = test::bareRealm(12, 12);
    addBuilding(*sim, BuildingType::woodcutter, {3, 3}, false);
    EXPECT_TRUE(RealmGround::roads(*sim, {}).vertices.empty());
    addBuilding(*sim, BuildingType::farm, {7, 6}, true);
    const MeshBuilder base = RealmGround::roads(*sim, {});
    // 20 fan triangles and 20 rim quads.
    EXPECT_EQ(base.vertices.size(), 20u * 3 + 20u * 4);
    const Float2 c = TerrainNoise::center({7, 6});
    float minZ = 1e9f, maxZ = -1e9f;
    for (const RenderVertex& v : base.vertices) {
        EXPECT_EQ(v.color.w, RealmGround::Surface::earth);
        EXPECT_EQ(v.params.w, 3);
        EXPECT_GT(v.normal.y, 0);
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
    }
    // A large building facing south: the oval lies in front (toward +z) of its model centre.
    const Vec2 mc = Building::modelCenter(BuildingType::farm, {7, 6}, Facing::south);
    EXPECT_GT(minZ, static_cast<float>(mc.y) + 0.65f - 0.4f * 1.06f - 0.01f);
    EXPECT_LT(maxZ, static_cast<float>(mc.y) + 0.65f + 0.4f * 1.06f + 0.01f);
    (void)c;
}

TEST(Waterways, JettiesAtTheEndsAndBuoysBetween) {
    auto sim = test::bareRealm(16, 12);
    test::digLake(sim->state.terrain, {8, 6}, 4);
    const std::vector<Tile> tiles = test::run({5, 6}, {11, 6});
    ASSERT_GE(tiles.size(), 5u);
    test::addSegment(*sim, tiles, RoadLevel::trail, true, false);
    const MeshBuilder base = RealmGround::roads(*sim, {});
    // No ribbon and no pad: only planks, posts and buoys of material standard.
    for (const RenderVertex& v : base.vertices)
        ASSERT_EQ(v.params.w, 0);
    // Four planks at each end lie at the deck height above the water line.
    std::size_t deck = 0;
    for (const RenderVertex& v : base.vertices)
        deck += std::fabs(v.position.y - 0.015f) < 0.0025f && v.normal.y > 0.99f ? 1 : 0;
    EXPECT_GE(deck, 2u * 4 * 4);
    // Buoys float at the water line in red on even tile indices and light on odd ones.
    const Float2 red = TerrainNoise::center(tiles[2]);
    bool redBuoy = false;
    for (const RenderVertex& v : base.vertices)
        if (std::fabs(v.position.x - red.x) < 0.05f && std::fabs(v.position.z - red.y) < 0.05f)
            redBuoy = redBuoy || v.color.x > v.color.z + 0.2f;
    EXPECT_TRUE(redBuoy);
}

} // namespace
} // namespace om
