// Pruning never cuts a building's flag off from the hall: random road nets around the hall, pruned
// over and over, keep every building flag that reached the hall's flag joined to it.
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace om {
namespace {

// The building flags that reach the hall's flag over roads, either way along each road.
std::set<std::int64_t> joinedToHall(const Simulation& sim) {
    std::set<std::int64_t> seen;
    std::vector<std::int64_t> stack{sim.hall()->flagNode};
    seen.insert(stack.back());
    while (!stack.empty()) {
        const RoadNode* flag = sim.state.nodes.find(stack.back());
        stack.pop_back();
        if (!flag) continue;
        for (const std::int64_t e : flag->segments) {
            const RoadSegment* s = sim.state.segments.find(e);
            if (s && seen.insert(s->other(flag->id)).second) stack.push_back(s->other(flag->id));
        }
    }
    std::set<std::int64_t> buildings;
    for (const std::int64_t id : seen) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (flag && flag->building) buildings.insert(id);
    }
    return buildings;
}

TEST(RivalHandPruning, PruningNeverCutsABuildingFlagOffFromTheHall) {
    std::int64_t pruned = 0;
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        std::mt19937_64 rng(seed);
        const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
        const auto sim = test::handRealm();
        const Tile hall = sim->hall()->tile;
        const Tile hallFlag = sim->hall()->flagTile();
        std::vector<Tile> lattice;
        for (std::int64_t y = 5; y <= 37; y += 4)
            for (std::int64_t x = 4; x <= 28; x += 4)
                lattice.push_back({x, y});
        for (const Tile p : lattice) {
            const Tile anchor = p + Tile{0, -1};
            if (p == hallFlag || anchor.hexDistance(hall) <= 2 || !chance(0.4)) continue;
            sim->placeBuildingUnchecked(BuildingType::well, anchor, true, Facing::south);
        }
        for (const Tile p : lattice) {
            if (chance(0.65)) (void)sim->buildRoad(test::rowTiles(p.y, p.x, p.x + 4));
            if (chance(0.65)) (void)sim->buildRoad(test::columnTiles(p.x, p.y, p.y + 4));
        }
        sim->state.segments.forEach([&](std::int64_t id, const RoadSegment&) {
            sim->state.segments.find(id)->traffic = std::uniform_real_distribution<double>(0, 2)(rng);
        });
        const std::set<std::int64_t> before = joinedToHall(*sim);
        const std::int64_t roadsBefore = sim->state.segments.count();

        RivalHand hand(*sim, *sim);
        for (int pass = 0; pass < 12; ++pass) {
            if (!hand.pruneLoop(1.0) && !hand.pruneParallelRoad()) hand.pruneDeadEnd();
            hand.mergeWayposts(6);
        }
        const std::set<std::int64_t> after = joinedToHall(*sim);
        for (const std::int64_t flag : before)
            EXPECT_TRUE(after.contains(flag)) << "seed " << seed << ": flag " << flag << " was cut off";
        EXPECT_LE(sim->state.segments.count(), roadsBefore) << "seed " << seed;
        pruned += roadsBefore - sim->state.segments.count();
    }
    EXPECT_GT(pruned, 25) << "the nets must give the pruning something to do";
}

} // namespace
} // namespace om
