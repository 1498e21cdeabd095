// The ground mesh: lattice and coast counts, coastal cells left to the coast strip, fog and territory in
// the vertex slots, the height tint, and the terrain key.
#include "OstrelModels/Ground/RealmGround.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

MeshBuilder groundOf(const Simulation& sim) {
    const Shoreline shore(sim.state.terrain);
    return RealmGround::terrain(sim, shore, shore.buildGeometry(sim.state.terrain));
}

TEST(GroundMesh, AllMeadowIsTheWholeLattice) {
    auto sim = test::bareRealm(12, 9);
    sim->state.explored.clear(); // exploration not tracked: every corner fully seen
    const MeshBuilder mb = groundOf(*sim);
    EXPECT_EQ(mb.vertices.size(), 13u * 10u);
    EXPECT_EQ(mb.indices.size(), 2u * 12u * 9u * 3u);
    for (std::size_t i = 0; i < mb.vertices.size(); ++i) {
        const RenderVertex& v = mb.vertices[i];
        EXPECT_EQ(v.color.w, 1);
        // Corner (12, 0) touches no tile of the map (the odd last column hangs half a row lower).
        EXPECT_EQ(v.params, i == 12 ? Float4(1, 1, 0, 3) : Float4(1, 0, 1, 3)) << i;
    }
}

TEST(GroundMesh, CoastalCellsAreLeftToTheCoastStrip) {
    auto sim = test::bareRealm(16, 16);
    test::digLake(sim->state.terrain, {8, 8}, 3);
    const Shoreline shore(sim->state.terrain);
    const Shoreline::CoastGeometry coast = shore.buildGeometry(sim->state.terrain);
    const MeshBuilder mb = RealmGround::terrain(*sim, shore, coast);
    const std::size_t lattice = 17 * 17;
    ASSERT_EQ(mb.vertices.size(), lattice + coast.vertices.size());
    std::size_t coastal = 0;
    for (std::int64_t y = 0; y < 16; ++y)
        for (std::int64_t x = 0; x < 16; ++x)
            coastal += shore.isCoastal(x, y) ? 1 : 0;
    ASSERT_GT(coastal, 0u);
    const std::size_t latticeIndices = (16 * 16 - coastal) * 6;
    ASSERT_EQ(mb.indices.size(), latticeIndices + coast.indices.size());
    for (std::size_t i = 0; i < latticeIndices; i += 3) {
        // The lowest corner of a lattice triangle names its cell.
        const std::uint32_t a = std::min({mb.indices[i], mb.indices[i + 1], mb.indices[i + 2]});
        ASSERT_FALSE(shore.isCoastal(a % 17, a / 17)) << "lattice triangle on coastal cell";
    }
    for (std::size_t i = latticeIndices; i < mb.indices.size(); ++i)
        ASSERT_GE(mb.indices[i], lattice);
}

TEST(GroundMesh, HighCornersTakeStoneAndThenSnow) {
    auto sim = test::bareRealm(8, 8);
    const Terrain& t = sim->state.terrain;
    const Float3 grass{0.4f, 0.6f, 0.3f};
    const auto at = [&](float e) {
        test::setCorner(sim->state.terrain, 4, 4, e);
        return RealmGround::tintCorner(t, 4, 4, grass, 0);
    };
    const Float3 plain = at(0);
    EXPECT_EQ(at(1.0f), plain); // height 0.6: no tint
    const auto stone = [&](float k) { return plain * (1 - k) + Float3(0.72f, 0.69f, 0.64f) * k; };
    const Float3 snow = Float3(0.665f, 0.658f, 0.63f);
    const Float3 high = at(2.8f);
    const Float3 want = stone(0.35f * ((2.8f * 0.6f - 0.6f) / 1.2f)) * 0.3f + snow;
    EXPECT_NEAR(high.x, want.x, 1e-5f);
    EXPECT_NEAR(high.z, want.z, 1e-5f);
    const Float3 peak = at(3.5f), full = stone(0.35f) * 0.3f + snow;
    EXPECT_NEAR(peak.y, full.y, 1e-5f);
    EXPECT_EQ(at(-0.4f), plain); // below the floor nothing is tinted
}

TEST(GroundMesh, BiomeColoursStayInTheirRange) {
    for (std::int64_t b = 0; b < 7; ++b)
        for (std::int64_t i = 0; i < 50; ++i) {
            const Float3 c = RealmGround::biomeColor(static_cast<Biome>(b), Tile(i, 3 * i), 0.5f, 42);
            for (const float v : {c.x, c.y, c.z}) {
                EXPECT_GT(v, 0.1f);
                EXPECT_LT(v, 1.0f);
            }
        }
    EXPECT_EQ(RealmGround::biomeColor(Biome::mountain, {0, 0}, 0, 3),
              RealmGround::biomeColor(Biome::mountain, {0, 0}, 1, 3)); // fertility only tints meadow
}

TEST(TerrainKey, NamesSeedCompletedBuildingsExplorationAndVersion) {
    auto sim = test::bareRealm(8, 8, 7);
    WorldState& s = sim->state;
    s.exploredCount = 40;
    EXPECT_EQ(RealmGround::terrainKey(*sim), "7-0-1-0");
    s.exploredCount = 23;
    EXPECT_EQ(RealmGround::terrainKey(*sim), "7-0-0-0");
    s.exploredCount = 24;
    s.terrainVersion = 3;
    EXPECT_EQ(RealmGround::terrainKey(*sim), "7-0-1-3");

    const std::int64_t hut = s.buildings.insert([](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = BuildingType::watchtower;
        b.tile = {3, 3};
        b.construction = ConstructionState{};
        return b;
    });
    EXPECT_EQ(RealmGround::terrainKey(*sim), "7-0-1-3"); // a site claims nothing yet
    s.buildings.modify(hut, [](Building& b) { b.construction.reset(); });
    EXPECT_EQ(RealmGround::terrainKey(*sim), "7-" + std::to_string(hut) + "-1-3");
    s.buildings.modify(hut, [](Building& b) { b.level = 1; });
    EXPECT_EQ(RealmGround::terrainKey(*sim), "7-" + std::to_string(hut + 7) + "-1-3");

    // The hash wraps and prints signed: a separator and a minus sign in a row.
    std::string wrapped;
    for (int i = 0; i < 40 && wrapped.find("--") == std::string::npos; ++i) {
        s.buildings.insert([](std::int64_t id) {
            Building b;
            b.id = id;
            b.type = BuildingType::watchtower;
            b.tile = {1, 1};
            b.level = 5;
            return b;
        });
        wrapped = RealmGround::terrainKey(*sim);
    }
    EXPECT_NE(wrapped.find("--"), std::string::npos) << wrapped;
}

} // namespace
} // namespace om
