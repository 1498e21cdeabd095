// Mine-site reshaping: which corners a mine levels, how far they move, and the placement check that reads
// the levelled ground without changing it.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace om {
namespace {

using test::meadowRealm;

// A flat meadow realm, every tile owned, with its hall far from the mine sites used here.
std::shared_ptr<Simulation> flatRealm() { return meadowRealm(32, 32, {24, 24}); }

void setCorner(Simulation& sim, std::int64_t i, std::int64_t j, float h) {
    sim.state.terrain.cornerElevation[static_cast<std::size_t>(j * (sim.state.terrain.width + 1) + i)] = h;
}

std::int64_t latticeIndex(const Simulation& sim, std::int64_t i, std::int64_t j) {
    return j * (sim.state.terrain.width + 1) + i;
}

std::optional<float> movedTo(const MineSiteReshape& reshape, std::int64_t index) {
    for (const CornerHeight& c : reshape)
        if (c.index == index) return c.height;
    return std::nullopt;
}

TEST(MineSite, FlatGroundChangesNothing) {
    auto sim = flatRealm();
    const std::vector<float> before = sim->state.terrain.cornerElevation;
    EXPECT_TRUE(sim->mineSiteReshape({4, 4}).empty());
    sim->reshapeMineSite({4, 4});
    EXPECT_EQ(sim->state.terrain.cornerElevation, before);
    EXPECT_FALSE(sim->state.terrainVersion);
    sim->state.terrainVersion = 4;
    sim->reshapeMineSite({4, 4});
    EXPECT_EQ(sim->state.terrainVersion, 4);
}

TEST(MineSite, TheBoxGoesToItsMeanAndTheMarginEasesTowardIt) {
    auto sim = flatRealm();
    // Even-column mine on (4, 4): its flag on (4, 5); the box is i 4…5, j 4…6 (six corners).
    setCorner(*sim, 4, 4, 0.6f);
    const MineSiteReshape reshape = sim->mineSiteReshape({4, 4});
    // The box and both margin rings: i 2…7, j 2…8, every corner moved.
    ASSERT_EQ(reshape.size(), 42u);
    for (std::size_t k = 1; k < reshape.size(); ++k)
        EXPECT_LT(reshape[k - 1].index, reshape[k].index);
    const float mean = 0.6f / 6.0f;
    EXPECT_FLOAT_EQ(*movedTo(reshape, latticeIndex(*sim, 4, 4)), mean);
    EXPECT_FLOAT_EQ(*movedTo(reshape, latticeIndex(*sim, 5, 6)), mean);
    EXPECT_NEAR(*movedTo(reshape, latticeIndex(*sim, 3, 5)), mean * 2 / 3, 1e-6);
    EXPECT_NEAR(*movedTo(reshape, latticeIndex(*sim, 6, 7)), mean * 2 / 3, 1e-6);
    EXPECT_NEAR(*movedTo(reshape, latticeIndex(*sim, 2, 2)), mean / 3, 1e-6);
    EXPECT_NEAR(*movedTo(reshape, latticeIndex(*sim, 7, 5)), mean / 3, 1e-6);

    sim->reshapeMineSite({4, 4});
    EXPECT_EQ(sim->state.terrainVersion, 1);
    EXPECT_FLOAT_EQ(sim->state.terrain.corner(4, 4), mean);
    sim->reshapeMineSite({4, 4}); // the margin eases further on a second levelling
    EXPECT_EQ(sim->state.terrainVersion, 2);
}

TEST(MineSite, MarginCornersMoveTwoThirdsThenOneThird) {
    auto sim = flatRealm();
    setCorner(*sim, 3, 5, 0.9f); // one step outside the box
    setCorner(*sim, 2, 5, 0.9f); // two steps outside
    setCorner(*sim, 7, 5, 1.5f); // two steps outside, too far from the mean
    const MineSiteReshape reshape = sim->mineSiteReshape({4, 4});
    ASSERT_EQ(reshape.size(), 2u);
    EXPECT_EQ(reshape[0].index, latticeIndex(*sim, 2, 5));
    EXPECT_NEAR(reshape[0].height, 0.6f, 1e-6);
    EXPECT_EQ(reshape[1].index, latticeIndex(*sim, 3, 5));
    EXPECT_NEAR(reshape[1].height, 0.3f, 1e-6);
}

TEST(MineSite, CliffsBesideTheSiteStay) {
    auto sim = flatRealm();
    setCorner(*sim, 5, 6, 5.0f); // a box corner far above the others
    setCorner(*sim, 6, 3, 2.2f); // a margin corner more than 1.2 from the mean
    const MineSiteReshape reshape = sim->mineSiteReshape({4, 4});
    EXPECT_FALSE(movedTo(reshape, latticeIndex(*sim, 5, 6)));
    EXPECT_FALSE(movedTo(reshape, latticeIndex(*sim, 6, 3)));
    EXPECT_EQ(reshape.size(), 40u);
    // An odd-column mine has a taller box (i 5…6, j 4…7) and so a wider tolerance, 2.4.
    auto odd = flatRealm();
    setCorner(*odd, 6, 7, 2.0f);
    EXPECT_FLOAT_EQ(*movedTo(odd->mineSiteReshape({5, 4}), latticeIndex(*odd, 6, 7)), 2.0f / 8.0f);
    auto even = flatRealm();
    setCorner(*even, 5, 6, 2.0f);
    EXPECT_FALSE(movedTo(even->mineSiteReshape({4, 4}), latticeIndex(*even, 5, 6)));
}

TEST(MineSite, CornersTouchingForbiddenTilesNeverMove) {
    const Tile blocker{6, 8}; // touches corners (6, 8) and (7, 8) of the window
    struct Case {
        const char* what;
        void (*apply)(Simulation&, std::size_t);
    };
    const Case cases[] = {
        {"water", [](Simulation& s, std::size_t i) { s.state.terrain.biome[i] = Biome::water; }},
        {"shore", [](Simulation& s, std::size_t i) { s.state.terrain.biome[i] = Biome::shore; }},
        {"unowned", [](Simulation& s, std::size_t i) { s.state.owned[i] = false; }},
        {"building", [](Simulation& s, std::size_t i) { s.state.buildingAt[i] = 99; }},
        {"wall",
         [](Simulation& s, std::size_t i) { Walls::setWall(s, static_cast<std::int64_t>(i), WallTile{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sim = flatRealm();
        setCorner(*sim, 4, 4, 0.6f);
        c.apply(*sim, static_cast<std::size_t>(sim->state.terrain.index(blocker)));
        const MineSiteReshape reshape = sim->mineSiteReshape({4, 4});
        EXPECT_EQ(reshape.size(), 40u);
        EXPECT_FALSE(movedTo(reshape, latticeIndex(*sim, 6, 8)));
        EXPECT_FALSE(movedTo(reshape, latticeIndex(*sim, 7, 8)));
    }

    // The mine's own building does not hold its corners.
    auto sim = flatRealm();
    setCorner(*sim, 4, 4, 0.6f);
    sim->placeBuildingUnchecked(BuildingType::coalMine, {4, 4}, false, Facing::south);
    EXPECT_EQ(sim->state.buildingAt[sim->state.terrain.index({4, 4})], 2);
    EXPECT_EQ(sim->mineSiteReshape({4, 4}).size(), 42u);
}

TEST(MineSite, TheLatticeEdgeIsTheLimit) {
    auto sim = flatRealm();
    const std::int64_t w = sim->state.terrain.width, h = sim->state.terrain.height;
    // A mine in the bottom-right corner of the map, its flag on the last row.
    setCorner(*sim, w - 1, h - 1, 0.6f);
    const MineSiteReshape reshape = sim->mineSiteReshape({w - 2, h - 2});
    ASSERT_FALSE(reshape.empty());
    for (const CornerHeight& c : reshape) {
        const std::int64_t i = c.index % (w + 1), j = c.index / (w + 1);
        // Corners on the last column or row touch tiles off the map, so they stay as they are.
        EXPECT_LT(i, w);
        EXPECT_LT(j, h);
        EXPECT_GE(i, w - 4);
    }
    EXPECT_TRUE(movedTo(reshape, latticeIndex(*sim, w - 1, h - 1)));
}

// A mine's flag on a mountain tile is judged on the ground as the mine would level it, and the check
// leaves every height as it was: a corner the levelling reaches makes the flag gentle enough, one beyond
// its tolerance leaves it too steep.
TEST(MineSite, ThePlacementCheckReadsTheLevelledGroundAndChangesNothing) {
    struct Case {
        float raised;
        bool accepted;
    };
    for (const Case c : {Case{1.5f, true}, Case{3.0f, false}}) {
        auto sim = flatRealm();
        sim->state.chapter = static_cast<std::int64_t>(CivicChapter::crafts); // mines open with it
        const Terrain& terrain = sim->state.terrain;
        sim->state.terrain.biome[static_cast<std::size_t>(terrain.index({4, 4}))] = Biome::rocky;
        sim->state.terrain.biome[static_cast<std::size_t>(terrain.index({4, 5}))] = Biome::mountain;
        setCorner(*sim, 4, 6, c.raised);
        ASSERT_FALSE(sim->isRoadClimbable({4, 5})) << c.raised;
        const std::vector<float> before = terrain.cornerElevation;
        const std::optional<PlacementError> refused =
            std::as_const(*sim).checkPlacement(BuildingType::coalMine, {4, 4}, Facing::south);
        EXPECT_EQ(!refused, c.accepted) << c.raised;
        if (refused) {
            EXPECT_EQ(refused->kind, PlacementError::Kind::badFlag) << c.raised;
        }
        EXPECT_EQ(terrain.cornerElevation, before) << c.raised;
    }
}

} // namespace
} // namespace om
