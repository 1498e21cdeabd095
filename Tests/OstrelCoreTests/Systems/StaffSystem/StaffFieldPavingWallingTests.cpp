// Pavers and masons on their trips: the road or wall tile claimed for the worker, the work there scaled by
// its size, the road raised or the wall built at the end, and trips whose target went.
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "StaffFieldFixture.hpp"

#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace om {
namespace {

namespace field = test::field;

using field::buildingOf;
using field::workerOf;

constexpr Tile hut{20, 20};

std::int64_t road(Simulation& sim, const std::vector<Tile>& tiles) {
    auto built = sim.buildRoad(tiles);
    const auto* ids = std::get_if<std::vector<std::int64_t>>(&built);
    EXPECT_TRUE(ids && ids->size() == 1);
    return ids && !ids->empty() ? ids->front() : 0;
}

std::int64_t stoneIn(Simulation& sim, std::int64_t building) {
    std::int64_t n = 0;
    for (const std::int64_t id : buildingOf(sim, building).inputs)
        if (const Item* item = sim.state.items.find(id); item && item->good == Good::stone) ++n;
    return n;
}

TEST(StaffFieldPaving, FinishHarvestRaisesThePaversRoadAndLetsItGo) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::paver, hut);
    const std::int64_t s = road(*sim, test::columnTiles(24, 14, 18));
    RoadSegment& segment = *sim->state.segments.find(s);
    segment.upgradeOrdered = true;
    segment.paver = p.worker;
    workerOf(*sim, p.worker).pavingSegment = s;

    StaffSystem::finishHarvest(*sim, workerOf(*sim, p.worker), buildingOf(*sim, p.building));
    EXPECT_EQ(segment.level, RoadLevel::road);
    EXPECT_FALSE(segment.upgradeOrdered);
    EXPECT_FALSE(segment.paver);
    EXPECT_FALSE(workerOf(*sim, p.worker).pavingSegment);
}

TEST(StaffFieldPaving, PaverWalksToTheOrderedRoadAndPavesIt) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::paver, hut);
    const std::int64_t s = road(*sim, test::columnTiles(24, 14, 18));
    sim->orderRoadUpgrade(s, true);
    for (int k = 0; k < 12; ++k)
        test::stockItem(*sim, p.building, Good::stone);
    const std::int64_t need = sim->state.segments.find(s)->upgradeStone();

    ASSERT_TRUE(field::startTrip(*sim, p));
    const Worker& w = workerOf(*sim, p.worker);
    EXPECT_EQ(w.pavingSegment, s);
    EXPECT_EQ(sim->state.segments.find(s)->paver, p.worker);
    EXPECT_EQ(w.destination(), Tile(24, 16).center());
    EXPECT_EQ(w.intent, "Walking to pave road #" + std::to_string(s));

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 30 * 5);
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::hammer);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Paving road #" + std::to_string(s));
    EXPECT_EQ(sim->state.segments.find(s)->level, RoadLevel::trail);

    field::finishTrip(*sim, p);
    const RoadSegment& paved = *sim->state.segments.find(s);
    EXPECT_EQ(paved.level, RoadLevel::road);
    EXPECT_FALSE(paved.upgradeOrdered);
    EXPECT_FALSE(paved.paver);
    EXPECT_FALSE(workerOf(*sim, p.worker).pavingSegment);
    EXPECT_EQ(stoneIn(*sim, p.building), 12 - need);
    EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 40);
}

TEST(StaffFieldPaving, ARoadRemovedDuringTheWorkIsLeftAlone) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::paver, hut);
    const std::int64_t s = road(*sim, test::columnTiles(24, 14, 18));
    sim->orderRoadUpgrade(s, true);
    for (int k = 0; k < 12; ++k)
        test::stockItem(*sim, p.building, Good::stone);
    ASSERT_TRUE(field::startTrip(*sim, p));
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    sim->removeSegment(s);

    field::finishTrip(*sim, p);
    EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside);
    EXPECT_FALSE(workerOf(*sim, p.worker).pavingSegment);
    EXPECT_EQ(stoneIn(*sim, p.building), 12);

    EXPECT_FALSE(field::startTrip(*sim, p));
    EXPECT_EQ(buildingOf(*sim, p.building).status, BuildingStatus::idle("No road to pave within 25 tiles"));
}

TEST(StaffFieldWalling, MasonRaisesThePlannedPalisadeWithTheLogsSetAside) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::masonry, hut);
    const Tile spot{20, 24};
    ASSERT_EQ(Walls::planWall(*sim, {spot}, WallKind::palisade), 1);
    const std::int64_t log1 = test::stockItem(*sim, p.building, Good::log);
    test::stockItem(*sim, p.building, Good::log);

    ASSERT_TRUE(field::startTrip(*sim, p));
    const Worker& w = workerOf(*sim, p.worker);
    EXPECT_EQ(w.wallQueue, std::vector<std::int64_t>{sim->state.terrain.index(spot)});
    EXPECT_EQ(w.wallMaterials, std::vector<std::int64_t>{log1});
    EXPECT_EQ(w.destination(), spot.center());
    EXPECT_EQ(w.intent, "Walking to raise the wall at (20,24)");
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 40);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Raising the wall at (20,24)");

    field::finishTrip(*sim, p);
    EXPECT_EQ(Walls::wall(*sim, spot), (WallTile{WallKind::palisade, true, false}));
    EXPECT_FALSE(sim->state.items.contains(log1));
    EXPECT_EQ(buildingOf(*sim, p.building).inputs.size(), 1u);
    EXPECT_FALSE(workerOf(*sim, p.worker).wallQueue);
    EXPECT_FALSE(workerOf(*sim, p.worker).wallMaterials);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 20);

    EXPECT_FALSE(field::startTrip(*sim, p));
    EXPECT_EQ(buildingOf(*sim, p.building).status, BuildingStatus::idle("No walls to raise within 14 tiles"));
}

TEST(StaffFieldWalling, AWallTileWithNoWayToItIsGivenBack) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::masonry, hut);
    const Tile spot{20, 24};
    ASSERT_EQ(Walls::planWall(*sim, {spot}, WallKind::palisade), 1);
    for (const Tile& n : spot.neighbors())
        test::setBiome(*sim, n, Biome::deepWater);
    test::stockItem(*sim, p.building, Good::log);

    EXPECT_FALSE(field::startTrip(*sim, p));
    EXPECT_FALSE(workerOf(*sim, p.worker).wallQueue);
    EXPECT_FALSE(workerOf(*sim, p.worker).wallMaterials);
    EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside);
}

} // namespace
} // namespace om
