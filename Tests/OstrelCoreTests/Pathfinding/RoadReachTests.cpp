// The road reach: road plans and join searches that read the ground from one flood give the very
// answers of searches that ask the world, on flat, walled-in, hilly and generated ground alike.
#include "OstrelCore/Pathfinding/RoadReach.hpp"

#include "../Roads/RoadFixture.hpp"
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
#include "Support/TileIndex.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

using test::lay;
using test::tileIndex;

// A flat realm with a flag walled in by water, a hilly mountain block, a wood, a strip of land that is
// nobody's, a building and a road with flags.
std::shared_ptr<Simulation> mixedRealm() {
    auto sim = test::flatRealm(24, 24);
    WorldState& s = sim->state;
    for (const Tile& t : Tile{4, 4}.ring(1))
        s.terrain.biome[tileIndex(*sim, t)] = Biome::water;
    for (std::int64_t y = 10; y < 18; ++y)
        for (std::int64_t x = 10; x < 18; ++x)
            s.terrain.biome[tileIndex(*sim, {x, y})] = Biome::mountain;
    for (std::size_t i = 0; i < s.terrain.cornerElevation.size(); ++i)
        s.terrain.cornerElevation[i] = static_cast<float>((i * 7919) % 5) * 0.3f;
    for (std::int64_t y = 2; y < 8; ++y)
        s.flora[tileIndex(*sim, {14, y})] = Flora{FloraKind::tree, 0, 1000};
    for (std::int64_t y = 0; y < 24; ++y)
        s.owned[tileIndex(*sim, {20, y})] = false;
    sim->placeBuildingUnchecked(BuildingType::well, {7, 18}, true, Facing::south);
    lay(*sim, {{2, 12}, {3, 12}, {4, 12}, {5, 12}, {6, 12}});
    sim->createNode({4, 4});
    return sim;
}

// A generated valley with the opening of a realm: hall, sites and roads on varied ground.
std::shared_ptr<Simulation> openingRealm() {
    auto sim = std::make_shared<Simulation>(7, 48, 48);
    AutoPlanner::setupDemo(*sim, true);
    return sim;
}

struct Ground {
    const char* name;
    std::shared_ptr<Simulation> sim;
    std::vector<Tile> starts;
};

std::vector<Ground> grounds() {
    std::vector<Ground> all;
    all.push_back({"mixed", mixedRealm(), {{4, 4}, {2, 12}, {4, 12}, {8, 8}, {12, 14}, {7, 18}, {21, 3}}});
    auto opening = openingRealm();
    std::vector<Tile> flags;
    opening->state.nodes.forEach([&](std::int64_t, const RoadNode& n) { flags.push_back(n.tile); });
    if (flags.size() > 4) flags.resize(4);
    all.push_back({"opening", opening, flags});
    return all;
}

std::string where(const char* ground, Tile from, Tile to, std::int64_t length) {
    return std::string(ground) + " from (" + std::to_string(from.x) + "," + std::to_string(from.y) +
           ") to (" + std::to_string(to.x) + "," + std::to_string(to.y) + ") length " +
           std::to_string(length);
}

TEST(RoadReach, PlansMatchTheWorldsForEveryGoal) {
    std::int64_t refused = 0;
    for (const Ground& ground : grounds()) {
        Simulation& sim = *ground.sim;
        TerrainPathfinder& pf = sim.caches.pathfinder;
        const Terrain& terrain = sim.state.terrain;
        for (const Tile& from : ground.starts) {
            for (const std::int64_t length : {60, 9, 1}) {
                for (std::int64_t i = 0; i < terrain.width * terrain.height; ++i) {
                    const Tile to = terrain.tile(i);
                    std::uint32_t searches = pf.gen;
                    const auto plain = pf.planRoad(sim, from, to, length, false);
                    const bool searched = pf.gen != searches;
                    RoadReach::Scope reach(pf, from, length);
                    searches = pf.gen;
                    const auto read = pf.planRoad(sim, from, to, length, false);
                    ASSERT_EQ(read, plain) << where(ground.name, from, to, length);
                    refused += searched && pf.gen == searches;
                }
            }
        }
    }
    // The walled-in flag and the short lengths leave many goals that the flood never touches, refused
    // without a search.
    EXPECT_GT(refused, 1000);
}

TEST(RoadReach, JoinSearchesMatchTheWorlds) {
    for (const Ground& ground : grounds()) {
        Simulation& sim = *ground.sim;
        TerrainPathfinder& pf = sim.caches.pathfinder;
        // Every flag or road tile joins, dearer toward the east.
        const auto join = [&](const Tile& t) -> std::optional<double> {
            if (!sim.nodeID(t) && !sim.segmentID(t)) return std::nullopt;
            return 0.25 * static_cast<double>(t.x);
        };
        for (const Tile& from : ground.starts) {
            for (const std::int64_t length : {60, 4}) {
                const auto plain = pf.planJoins(sim, from, length, 8, join);
                RoadReach::Scope reach(pf, from, length);
                EXPECT_EQ(pf.planJoins(sim, from, length, 8, join), plain)
                    << where(ground.name, from, from, length);
            }
        }
    }
}

TEST(RoadReach, ServesOnlyItsStartAndLengthAndFloodsAgainAfterForget) {
    auto sim = mixedRealm();
    TerrainPathfinder& pf = sim->caches.pathfinder;
    const Tile from{4, 12};
    const Tile to{4, 20};
    RoadReach::Scope reach(pf, from, 60);
    EXPECT_TRUE(pf.reach->serves(from, 60));
    EXPECT_FALSE(pf.reach->serves(from, 17));
    EXPECT_FALSE(pf.reach->serves({5, 12}, 60));
    {
        // A nested scope serves its own start and hands the outer one back.
        RoadReach::Scope inner(pf, {4, 4}, 60);
        EXPECT_FALSE(pf.reach->serves(from, 60));
        EXPECT_FALSE(pf.planRoad(*sim, {4, 4}, to, 60, false));
    }
    EXPECT_TRUE(pf.reach->serves(from, 60));

    const auto before = pf.planRoad(*sim, from, to, 60, false);
    ASSERT_TRUE(before);
    // A road across the way, then the flood made afresh: the plan goes round it as the world's does.
    lay(*sim, {{0, 16}, {1, 16}, {2, 16}, {3, 16}, {4, 16}, {5, 16}, {6, 16}});
    reach.forget();
    const auto after = pf.planRoad(*sim, from, to, 60, false);
    {
        RoadReach::Scope other(pf, {0, 0}, 60); // nothing serves from the plan's start in here
        EXPECT_EQ(pf.planRoad(*sim, from, to, 60, false), after);
    }
    EXPECT_NE(after, before);
}

} // namespace
} // namespace om
