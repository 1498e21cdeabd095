// The terrain pathfinder: walking routes and their step costs, road plans, and join planning.
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"

#include "../Roads/RoadFixture.hpp"
#include "Support/TileIndex.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::lay;

using test::tileIndex;

TEST(TerrainPathfinder, FindPathEndsAndObstacles) {
    auto sim = test::flatRealm();
    TerrainPathfinder& pf = sim->caches.pathfinder;
    EXPECT_EQ(pf.findPath(*sim, {3, 3}, {3, 3}, 25000, false, false), (std::vector<Tile>{{3, 3}}));
    EXPECT_FALSE(pf.findPath(*sim, {-1, 3}, {3, 3}, 25000, false, false));
    EXPECT_FALSE(pf.findPath(*sim, {3, 3}, {3, 16}, 25000, false, false));

    // A building on the goal is reached; one in the way is walked around.
    sim->state.buildingAt[tileIndex(*sim, {3, 6})] = 1;
    sim->state.buildingAt[tileIndex(*sim, {3, 5})] = 1;
    const auto toBuilding = pf.findPath(*sim, {3, 3}, {3, 5}, 25000, false, false);
    ASSERT_TRUE(toBuilding);
    EXPECT_EQ(toBuilding->back(), (Tile{3, 5}));
    const auto past = pf.findPath(*sim, {3, 3}, {3, 8}, 25000, false, false);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->front(), (Tile{3, 3}));
    EXPECT_EQ(past->back(), (Tile{3, 8}));
    for (const Tile& t : *past)
        EXPECT_NE(t, (Tile{3, 6}));

    // Water cannot be crossed; a budget too small for the detour gives nothing.
    for (std::int64_t y = 0; y < 16; ++y)
        sim->state.terrain.biome[tileIndex(*sim, {8, y})] = Biome::water;
    EXPECT_FALSE(pf.findPath(*sim, {6, 3}, {10, 3}, 25000, false, false));
    sim->state.terrain.biome[tileIndex(*sim, {8, 15})] = Biome::meadow;
    EXPECT_TRUE(pf.findPath(*sim, {6, 3}, {10, 3}, 25000, false, false));
    EXPECT_FALSE(pf.findPath(*sim, {6, 3}, {10, 3}, 20, false, false));
}

TEST(TerrainPathfinder, StepCostsFavourRoadsAndAvoidTrees) {
    auto sim = test::flatRealm();
    TerrainPathfinder& pf = sim->caches.pathfinder;
    // Two ways from (4,2) to (4,6): straight down column 4 (4 steps) through trees, or a detour.
    for (std::int64_t y = 3; y <= 5; ++y)
        sim->state.flora[tileIndex(*sim, {4, y})].kind = FloraKind::tree;
    const auto around = pf.findPath(*sim, {4, 2}, {4, 6}, 25000, false, false);
    ASSERT_TRUE(around);
    // Five open steps (5.0) beat four steps through three trees (3 × 1.35 + 1.0 = 5.05).
    EXPECT_EQ(pf.g[tileIndex(*sim, {4, 6})], 5.0);
    EXPECT_EQ(around->size(), 6u);
    sim->state.flora[tileIndex(*sim, {4, 4})] = Flora::empty;
    sim->state.flora[tileIndex(*sim, {4, 5})] = Flora::empty;
    ASSERT_TRUE(pf.findPath(*sim, {4, 2}, {4, 6}, 25000, false, false));
    EXPECT_EQ(pf.g[tileIndex(*sim, {4, 6})], 1.35 + 1.0 + 1.0 + 1.0);
    // Road tiles cost 0.7 a step.
    auto roads = test::flatRealm();
    lay(*roads, columnTiles(2, 0, 6));
    ASSERT_TRUE(roads->caches.pathfinder.findPath(*roads, {2, 0}, {2, 6}, 25000, false, false));
    EXPECT_DOUBLE_EQ(roads->caches.pathfinder.g[tileIndex(*roads, {2, 6})], 6 * 0.7);
}

TEST(TerrainPathfinder, MountainSlopes) {
    auto sim = test::flatRealm();
    TerrainPathfinder& pf = sim->caches.pathfinder;
    const Tile from{4, 4};
    const Tile to{4, 5};
    sim->state.terrain.biome[tileIndex(*sim, to)] = Biome::mountain;
    // Raise the goal's lower corners so the elevation at its centre differs from the start's.
    auto& corners = sim->state.terrain.cornerElevation;
    const auto latticeIndex = [&](std::int64_t i, std::int64_t j) {
        return static_cast<std::size_t>(j * 17 + i);
    };
    corners[latticeIndex(4, 6)] = 1.0f;
    corners[latticeIndex(5, 6)] = 1.0f;
    const double dz = sim->state.terrain.elevation(to.center()) - sim->state.terrain.elevation(from.center());
    ASSERT_DOUBLE_EQ(dz, 0.5);
    ASSERT_TRUE(pf.findPath(*sim, from, to, 25000, false, false));
    EXPECT_DOUBLE_EQ(pf.g[tileIndex(*sim, to)], 1.6);
    // Wolves ignore the slope but keep off tiles that are merely climbable.
    ASSERT_TRUE(pf.findPath(*sim, from, to, 800, true, false));
    EXPECT_EQ(pf.g[tileIndex(*sim, to)], 1.0);
}

TEST(TerrainPathfinder, PlanRoadLimits) {
    auto sim = test::flatRealm();
    TerrainPathfinder& pf = sim->caches.pathfinder;
    EXPECT_FALSE(pf.planRoad(*sim, {2, 2}, {2, 2}, 60, false));
    const auto road = pf.planRoad(*sim, {2, 2}, {2, 8}, 60, false);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->size(), 7u);
    EXPECT_FALSE(pf.planRoad(*sim, {2, 2}, {2, 8}, 5, false)); // never more than maxLength steps
    EXPECT_TRUE(pf.planRoad(*sim, {2, 2}, {2, 8}, 6, false));
    sim->state.owned[tileIndex(*sim, {2, 8})] = false;
    EXPECT_FALSE(pf.planRoad(*sim, {2, 2}, {2, 8}, 60, false)); // a goal off the realm's land
}

TEST(TerrainPathfinder, PlanJoinsRanksEndsByCostThenRowThenColumn) {
    auto sim = test::flatRealm();
    TerrainPathfinder& pf = sim->caches.pathfinder;
    const auto accept = [](const Tile&) { return std::optional<double>(0.0); };
    EXPECT_TRUE(pf.planJoins(*sim, {5, 5}, 60, 0, accept).empty());

    // Flags at equal distance around the start; the start itself holds a flag and is never offered.
    sim->createNode({5, 5});
    sim->createNode({5, 8});
    sim->createNode({8, 5});
    sim->createNode({2, 5});
    std::vector<Tile> offered;
    const auto record = [&](const Tile& t) {
        offered.push_back(t);
        return std::optional<double>(0.0);
    };
    const auto joins = pf.planJoins(*sim, {5, 5}, 60, 8, record);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), Tile{5, 5}), 0);
    ASSERT_EQ(joins.size(), 3u);
    // All three cost 3 steps; row 5 comes before row 8, and in row 5 column 2 before column 8.
    EXPECT_EQ(joins[0].back(), (Tile{2, 5}));
    EXPECT_EQ(joins[1].back(), (Tile{8, 5}));
    EXPECT_EQ(joins[2].back(), (Tile{5, 8}));
    for (const auto& path : joins) {
        EXPECT_EQ(path.front(), (Tile{5, 5}));
        EXPECT_EQ(path.size(), 4u);
    }
    // Only the cheapest `limit` are kept; a refused tile blocks like any obstacle.
    EXPECT_EQ(pf.planJoins(*sim, {5, 5}, 60, 2, accept).size(), 2u);
    const auto refuse = [](const Tile& t) {
        return t == Tile{5, 8} ? std::optional<double>(0.0) : std::nullopt;
    };
    const auto one = pf.planJoins(*sim, {5, 5}, 60, 8, refuse);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].back(), (Tile{5, 8}));
    EXPECT_TRUE(pf.planJoins(*sim, {5, 5}, 2, 8, accept).empty()); // 3 steps are beyond maxLength 2
}

} // namespace
} // namespace om
