// The presentation settlement: the same seed grows the same settlement; the shown seed grows every
// building of the placement table and its clay pit by the water, all finished, in daylight; a seed whose
// land never reaches water grows no clay pit and leaves its longhouse waiting for bricks.
// Its clay pit candidates are those a scan over every water tile finds. Its roads join the bakery beside
// the mill without going round by the hall. A settlement with no water for a fisher grows a second mill
// in the place of its third cottage. A farm whose farmer a wolf carries off is staffed again.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace om {
namespace {

std::map<BuildingType, int> kindsOf(const Simulation& sim) {
    std::map<BuildingType, int> kinds;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) { ++kinds[b.type]; });
    return kinds;
}

// Whether water lies within hex distance 4 of the tile.
bool nearWater(const Simulation& sim, Tile t) {
    const Terrain& terrain = sim.state.terrain;
    for (const Tile& n : t.within(4))
        if (terrain.contains(n) && isWater(terrain.biomeAt(n))) return true;
    return false;
}

// Whether a tile of the realm's own land lies within hex distance 4 of water.
bool landNearWater(const Simulation& sim) {
    const WorldState& s = sim.state;
    for (std::int64_t y = 0; y < s.terrain.height; ++y)
        for (std::int64_t x = 0; x < s.terrain.width; ++x)
            if (s.owned[static_cast<std::size_t>(s.terrain.index({x, y}))] && nearWater(sim, {x, y}))
                return true;
    return false;
}

TEST(PresentationSettlement, SameSeedGrowsTheSameSettlement) {
    const auto first = PresentationSettlement::make(7);
    const auto second = PresentationSettlement::make(7);
    EXPECT_EQ(first->state.tick, second->state.tick);
    EXPECT_EQ(first->canonicalState(), second->canonicalState());

    first->state.buildings.forEach([&](std::int64_t, const Building& b) {
        EXPECT_EQ(b.priority, BuildingPriority::normal); // the kiln's rush is over
    });
    auto kinds = kindsOf(*first);
    EXPECT_EQ(first->state.chapter, 2);
    EXPECT_GE(kinds[BuildingType::cottage] + kinds[BuildingType::longhouse], 1);
    EXPECT_GE(first->state.tick, 4000 + 1600);
    EXPECT_FALSE(first->isNight());
}

TEST(PresentationSettlement, TheShownSeedGrowsTheWholeSettlement) {
    const auto sim = PresentationSettlement::make(PresentationSettlement::shownSeed);
    const WorldState& s = sim->state;
    const std::int64_t hallFlag = s.buildings.find(s.hall)->flagNode;

    const std::map<BuildingType, int> wanted{
        {BuildingType::longhouse, 1}, {BuildingType::cottage, 3}, {BuildingType::brickKiln, 1},
        {BuildingType::clayPit, 1},   {BuildingType::sawmill, 1}, {BuildingType::woodcutter, 2},
        {BuildingType::forester, 1}, // by the woodcutter: the opening finds no place for one here
    };
    auto kinds = kindsOf(*sim);
    for (const auto& [type, count] : wanted)
        EXPECT_EQ(kinds[type], count) << BuildingCatalog::spec(type).name;

    s.buildings.forEach([&](std::int64_t id, const Building& b) {
        SCOPED_TRACE(BuildingCatalog::spec(b.type).name);
        EXPECT_FALSE(b.construction.has_value()); // every site finished, the longhouse with its bricks
        EXPECT_EQ(b.priority, BuildingPriority::normal);
        if (b.type == BuildingType::ostrelHall) return;
        EXPECT_LT(sim->caches.router.distance(b.flagNode, hallFlag, *sim, false), RoadRouter::infinity)
            << "building " << id << " is not joined to the hall";
        if (b.type == BuildingType::clayPit) {
            EXPECT_TRUE(nearWater(*sim, b.tile));
        }
    });

    EXPECT_EQ(s.chapter, 2);
    EXPECT_FALSE(sim->isNight());
    EXPECT_GE(sim->hourOfDay(), 7.0);
    // Carriers on the roads. (No sawyer at work: the opening's forester finds no road out of the trees
    // around its flag, and the woodcutter's few logs go to the kiln's fire.)
    bool carrying = false;
    s.workers.forEach([&](std::int64_t, const Worker& w) {
        carrying = carrying || (w.profession == Profession::carrier && w.carrying.has_value());
    });
    EXPECT_TRUE(carrying);
}

// Seed 7's land never comes within 4 tiles of water: no clay pit, so no bricks, and the longhouse
// waits as a site through all 150 construction rounds.
// On seed 15 a bakery stands three tiles from the windmill, but its flour went round by the hall's
// flag, whose crossroads jammed with the goods of the whole settlement: short roads now join them.
TEST(PresentationSettlement, FlourForTheBakeryBesideTheMillDoesNotGoRoundByTheHall) {
    const auto sim = PresentationSettlement::make(15);
    const std::int64_t hallFlag = sim->hall()->flagNode;
    std::vector<std::int64_t> mills, bakeries;
    sim->state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::windmill) mills.push_back(b.flagNode);
        if (b.type == BuildingType::bakery) bakeries.push_back(b.flagNode);
    });
    ASSERT_FALSE(mills.empty());
    const Tile mill = sim->state.nodes.find(mills.front())->tile; // the opening's mill
    std::int64_t near = 0;
    for (const std::int64_t bakery : bakeries) {
        if (sim->state.nodes.find(bakery)->tile.hexDistance(mill) > AutoPlanner::nearFlagReach) continue;
        near += 1;
        const auto path = sim->caches.router.nodePath(mills.front(), bakery, *sim, false);
        ASSERT_TRUE(path);
        EXPECT_EQ(std::count(path->begin(), path->end(), hallFlag), 0);
    }
    EXPECT_EQ(near, 1);
}

// Bread alone feeds a settlement with no water for a fisher, and one mill grinds too little for it:
// there a second mill stands, finished, in the third cottage's place. A settlement by the water keeps
// its three cottages and one mill.
TEST(PresentationSettlement, WithoutFishingWaterASecondMillTakesTheThirdCottagesPlace) {
    struct Case {
        std::uint64_t seed;
        int fisheries;
        int mills;
        int cottages;
    };
    for (const Case& c : {Case{16, 0, 2, 2}, Case{1, 2, 1, 3}}) {
        SCOPED_TRACE(c.seed);
        const auto sim = PresentationSettlement::make(c.seed);
        auto kinds = kindsOf(*sim);
        EXPECT_EQ(kinds[BuildingType::fishery], c.fisheries);
        EXPECT_EQ(kinds[BuildingType::windmill], c.mills);
        EXPECT_EQ(kinds[BuildingType::cottage], c.cottages);
        sim->state.buildings.forEach([&](std::int64_t, const Building& b) {
            if (b.type == BuildingType::windmill) {
                EXPECT_FALSE(b.construction.has_value());
            }
        });
    }
}

// The settlement has no toolmaker: a farmer carried off by a wolf is followed by another, who takes the
// spare scythe from the hall, and the farm works on.
TEST(PresentationSettlement, AFarmWhoseFarmerAWolfCarriesOffIsStaffedAgain) {
    const auto sim = PresentationSettlement::make(16);
    std::int64_t farm = 0;
    sim->state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.type == BuildingType::farm && !b.workers.empty() && farm == 0) farm = id;
    });
    ASSERT_NE(farm, 0);
    WolfSystem::carryOff(*sim, sim->state.buildings.find(farm)->workers.front());
    ASSERT_TRUE(sim->state.buildings.find(farm)->workers.empty());
    sim->run(100);
    const Building& after = *sim->state.buildings.find(farm);
    EXPECT_EQ(after.workers.size(), 1u) << after.status.detail;
    EXPECT_NE(after.status.kind, BuildingStatus::Kind::blocked) << after.status.detail;
}

TEST(PresentationSettlement, LandFarFromWaterGetsNoClayPit) {
    const auto sim = PresentationSettlement::make(7);
    EXPECT_FALSE(landNearWater(*sim));
    EXPECT_EQ(kindsOf(*sim).count(BuildingType::clayPit), 0u);
    sim->state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::longhouse) {
            EXPECT_TRUE(b.construction.has_value());
        }
    });
    EXPECT_GE(sim->state.tick, 4000 + 150 * 100 + 1600);
}

TEST(PresentationSettlement, ClayPitCandidatesAreTheOwnTilesWithinFourOfAnyWater) {
    const auto sim = test::flatMeadowRealm(40, 30, {20, 15}, 3);
    WorldState& s = sim->state;
    const auto at = [&](Tile t) { return static_cast<std::size_t>(s.terrain.index(t)); };
    // A pond, a lone deep pool, water on the map's edge, and land not owned beside some of it.
    for (const Tile t : Tile{8, 8}.within(2))
        s.terrain.biome[at(t)] = Biome::water;
    s.terrain.biome[at({30, 20})] = Biome::deepWater;
    for (std::int64_t y = 0; y < 30; ++y)
        s.terrain.biome[at({39, y})] = Biome::water;
    for (std::int64_t x = 0; x < 40; ++x)
        s.owned[at({x, 3})] = false;

    std::vector<Tile> water;
    for (std::int64_t y = 0; y < 30; ++y)
        for (std::int64_t x = 0; x < 40; ++x)
            if (isWater(s.terrain.biomeAt({x, y}))) water.push_back({x, y});
    std::vector<Tile> want;
    for (std::int64_t y = 0; y < 30; ++y)
        for (std::int64_t x = 0; x < 40; ++x)
            if (s.owned[at({x, y})] && std::any_of(water.begin(), water.end(), [&](Tile w) {
                    return w.hexDistance({x, y}) < 5;
                }))
                want.push_back({x, y});
    const Tile hall{20, 15};
    std::stable_sort(want.begin(), want.end(), [&](Tile a, Tile b) {
        const auto da = a.distanceSquared(hall);
        const auto db = b.distanceSquared(hall);
        return da != db ? da < db : a < b;
    });
    ASSERT_GT(want.size(), 100u);
    EXPECT_EQ(PresentationSettlement::clayPitCandidates(*sim, hall), want);
}

} // namespace
} // namespace om
