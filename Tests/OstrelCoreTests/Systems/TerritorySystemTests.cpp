// Territory: the land finished buildings claim, the land buildings and settlers reveal, and the
// explored count.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorldSystems/ConstructionSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using test::meadowRealm;

std::int64_t countTrue(const std::vector<bool>& flags) {
    return std::count(flags.begin(), flags.end(), true);
}

// A realm that has seen nothing yet.
std::shared_ptr<Simulation> unexploredRealm(std::int64_t side = 64, Tile hall = {10, 10}) {
    auto sim = meadowRealm(side, side, hall);
    sim->state.explored.assign(sim->state.tileCount(), false);
    sim->state.exploredCount = 0;
    return sim;
}

TEST(TerritorySystem, TheRoundDiscHoldsTheTilesOfItsRadius) {
    struct Case {
        std::int64_t radius;
        std::int64_t tiles;
        std::int64_t farthest; // hex distance of the outermost tiles
    };
    const Case cases[] = {{0, 1, 0},   {1, 7, 1},   {2, 19, 2},    {3, 43, 4},   {4, 73, 5},
                          {5, 109, 6}, {8, 253, 9}, {10, 397, 12}, {12, 571, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        auto sim = unexploredRealm(64, {2, 2});
        const Tile center{32, 32};
        TerritorySystem::reveal(*sim, center, c.radius);
        EXPECT_EQ(sim->state.exploredCount, c.tiles);
        EXPECT_EQ(countTrue(sim->state.explored), c.tiles);
        std::int64_t farthest = 0, withinRadius = 0;
        for (std::size_t i = 0; i < sim->state.explored.size(); ++i) {
            if (!sim->state.explored[i]) continue;
            const std::int64_t d = sim->state.terrain.tile(static_cast<std::int64_t>(i)).hexDistance(center);
            farthest = std::max(farthest, d);
            if (d <= c.radius) ++withinRadius;
        }
        EXPECT_EQ(farthest, c.farthest);
        // Every tile within the hex distance is covered.
        EXPECT_EQ(withinRadius, 3 * c.radius * (c.radius + 1) + 1);
        if (c.radius == 3) {
            EXPECT_EQ(c.tiles - withinRadius, 6);
        }
    }
}

TEST(TerritorySystem, FinishedBuildingsClaimTheirDiscsAndSitesNothing) {
    auto sim = unexploredRealm(64, {20, 20});
    TerritorySystem::recompute(*sim);
    EXPECT_EQ(countTrue(sim->state.owned), 397); // the hall's radius 10
    const std::int64_t topology = sim->state.topologyVersion;

    const std::int64_t tower =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {45, 45}, false, Facing::south);
    TerritorySystem::recompute(*sim);
    EXPECT_EQ(countTrue(sim->state.owned), 397);
    EXPECT_FALSE(sim->isOwned({45, 45}));
    EXPECT_FALSE(TerritorySystem::isExplored(sim->state, {45, 45}));

    // Completing the site claims its disc of radius 8 and reveals radius 13 around it.
    sim->state.buildings.modify(tower, [](Building& b) { b.construction.reset(); });
    ConstructionSystem::complete(*sim, tower);
    EXPECT_EQ(countTrue(sim->state.owned), 397 + 253);
    EXPECT_TRUE(sim->isOwned({45, 45}));
    EXPECT_TRUE(sim->isOwned({45, 53}));
    EXPECT_FALSE(sim->isOwned({45, 55}));
    EXPECT_TRUE(TerritorySystem::isExplored(sim->state, {45, 58}));
    EXPECT_FALSE(TerritorySystem::isExplored(sim->state, {45, 60}));
    const std::int64_t explored = sim->state.exploredCount;
    EXPECT_EQ(explored, countTrue(sim->state.explored));

    // Recomputing again changes nothing but the topology version.
    const std::vector<bool> owned = sim->state.owned;
    const std::int64_t before = sim->state.topologyVersion;
    TerritorySystem::recompute(*sim);
    TerritorySystem::recompute(*sim);
    EXPECT_EQ(sim->state.owned, owned);
    EXPECT_EQ(sim->state.topologyVersion, before + 2);
    EXPECT_GT(before, topology);
    EXPECT_EQ(sim->state.exploredCount, explored);
    EXPECT_EQ(TerritorySystem::claimed(*sim), owned);

    // A tower enlarged once claims 6 more rings, also while its next enlargement is under way.
    sim->state.buildings.modify(tower, [](Building& b) {
        b.level = 1;
        b.upgrade = ConstructionState{};
    });
    const std::vector<bool> wider = TerritorySystem::claimed(*sim);
    EXPECT_TRUE(wider[sim->state.terrain.index({45, 59})]);
    EXPECT_FALSE(owned[sim->state.terrain.index({45, 59})]);
}

TEST(TerritorySystem, OverlappingClaimsSurviveTheLossOfOneClaimant) {
    auto sim = meadowRealm(64, 64, {20, 20});
    const std::int64_t tower =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {28, 20}, true, Facing::south);
    TerritorySystem::recompute(*sim);
    EXPECT_TRUE(sim->isOwned({36, 20}));
    EXPECT_TRUE(sim->isOwned({25, 20}));

    sim->state.buildings.remove(tower);
    EXPECT_TRUE(sim->isOwned({36, 20})); // nothing changes before the next recompute
    TerritorySystem::recompute(*sim);
    EXPECT_FALSE(sim->isOwned({36, 20}));
    EXPECT_TRUE(sim->isOwned({25, 20}));
    EXPECT_EQ(countTrue(sim->state.owned), 397);
}

TEST(TerritorySystem, AnotherRealmsLandIsNeverClaimed) {
    auto sim = meadowRealm(64, 64, {20, 20});
    std::vector<std::uint8_t> foreign(sim->state.tileCount(), 0);
    foreign[sim->state.terrain.index({22, 20})] = 1;
    foreign[sim->state.terrain.index({23, 20})] = 2; // a foreign structure alone does not matter
    sim->state.foreign = foreign;
    TerritorySystem::recompute(*sim);
    EXPECT_FALSE(sim->isOwned({22, 20}));
    EXPECT_TRUE(sim->isOwned({23, 20}));
    EXPECT_EQ(countTrue(sim->state.owned), 396);
}

TEST(TerritorySystem, SettlersOutOfDoorsRevealTheLandAroundThem) {
    auto sim = unexploredRealm(64, {10, 10});
    const std::int64_t walker = test::settler(*sim);
    const std::int64_t indoors = test::settler(*sim);
    const std::int64_t geologist = test::settler(*sim, WorkerJob::geologist({50, 50}), Profession::geologist);
    sim->state.workers.modify(walker, [](Worker& w) { w.pos = Tile(40, 40).center(); });
    sim->state.workers.modify(indoors, [](Worker& w) {
        w.pos = Tile(40, 10).center();
        w.visible = false;
    });
    sim->state.workers.modify(geologist, [](Worker& w) { w.pos = Tile(0, 50).center(); });

    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_TRUE(TerritorySystem::isExplored(sim->state, {40, 43}));
    EXPECT_FALSE(TerritorySystem::isExplored(sim->state, {40, 10}));
    // The geologist stands on the map's edge: only the part of the disc on the map is revealed.
    EXPECT_TRUE(TerritorySystem::isExplored(sim->state, {0, 50}));
    const std::int64_t edgeTiles = sim->state.exploredCount - 43;
    EXPECT_LT(edgeTiles, 43);
    EXPECT_GT(edgeTiles, 20);
    EXPECT_EQ(sim->state.exploredCount, countTrue(sim->state.explored));

    // A second pass over seen land reveals nothing more, the geologist's included.
    const std::int64_t count = sim->state.exploredCount;
    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_EQ(sim->state.exploredCount, count);

    // The geologist reveals round himself wherever he stands, even on seen land.
    sim->state.workers.modify(geologist, [](Worker& w) { w.pos = Tile(42, 40).center(); });
    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_GT(sim->state.exploredCount, count);
    EXPECT_TRUE(TerritorySystem::isExplored(sim->state, {45, 40}));

    // Off the map nobody reveals anything.
    sim->state.workers.modify(walker, [](Worker& w) { w.pos = {-5, -5}; });
    const std::int64_t after = sim->state.exploredCount;
    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_EQ(sim->state.exploredCount, after);
}

// A soldier beyond the realm's land looks about him on seen land too, so a scout at the edge of what
// the realm knows sees farther; on his own land, or as a settler, seen land shows nothing new.
TEST(TerritorySystem, ASoldierBeyondTheLandRevealsAroundHimWhereverHeStands) {
    auto sim = unexploredRealm(64, {10, 10});
    const Tile home = sim->hall()->tile + Tile{0, 2};
    sim->state.owned.assign(sim->state.tileCount(), false);
    sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index(home))] = true;
    TerritorySystem::reveal(*sim, {55, 55}, 2);
    const std::int64_t settler = test::settler(*sim);
    sim->state.workers.modify(settler, [](Worker& w) { w.pos = Tile(55, 55).center(); });
    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_FALSE(TerritorySystem::isExplored(sim->state, {55, 58})) << "a settler on seen land";

    const std::int64_t soldier = sim->debugSpawnSoldier(Profession::swordsman, {55, 55}, 0);
    ASSERT_FALSE(sim->isOwned({55, 55}));
    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_TRUE(TerritorySystem::isExplored(sim->state, {55, 58}));
    EXPECT_EQ(sim->state.exploredCount, countTrue(sim->state.explored));

    // At home he reveals nothing beyond what is seen already.
    ASSERT_TRUE(sim->isOwned(home));
    sim->state.workers.modify(soldier, [&](Worker& w) { w.pos = home.center(); });
    TerritorySystem::reveal(*sim, home, 2);
    const std::int64_t count = sim->state.exploredCount;
    TerritorySystem::exploreAroundWorkers(*sim);
    EXPECT_EQ(sim->state.exploredCount, count);
}

TEST(TerritorySystem, AnEmptyExploredListMeansAllIsSeenAndAWrongSizeStartsAfresh) {
    auto sim = meadowRealm(32, 32, {8, 8});
    sim->state.explored.clear();
    sim->state.exploredCount = 5;
    EXPECT_TRUE(TerritorySystem::isExplored(sim->state, {20, 20}));
    EXPECT_FALSE(TerritorySystem::isExplored(sim->state, {40, 20}));
    TerritorySystem::reveal(*sim, {20, 20}, 3);
    EXPECT_TRUE(sim->state.explored.empty());
    EXPECT_EQ(sim->state.exploredCount, 5);

    // A list of the wrong size is replaced, and the count starts again from what it holds.
    sim->state.explored.assign(10, true);
    sim->state.exploredCount = 10;
    TerritorySystem::reveal(*sim, {20, 20}, 1);
    EXPECT_EQ(sim->state.explored.size(), sim->state.tileCount());
    EXPECT_EQ(sim->state.exploredCount, 7);
    EXPECT_EQ(countTrue(sim->state.explored), 7);
}

} // namespace
} // namespace om
