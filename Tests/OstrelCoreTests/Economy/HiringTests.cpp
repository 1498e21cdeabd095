// Hiring: the order and budget of a run, the settler the hall keeps back from road carrying, the
// builders sent while roads wait, waterways and skiffs, the housing reserve, equipment and the
// toolmaker rule, and the walks new workers are given.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/WorldSystems/ConstructionSystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

// A realm whose hall holds `settlers` free settlers and already has its porters.
std::shared_ptr<Simulation> hiringRealm(std::int64_t settlers) {
    auto sim = bareRealm();
    hallOf(*sim).population = settlers;
    hallOf(*sim).workers = {9001, 9002};
    return sim;
}

// The workers hired since `before` (worker ids are handed out in order), with their jobs.
std::vector<WorkerJob> hiredSince(Simulation& sim, std::int64_t before) {
    std::vector<WorkerJob> jobs;
    for (const std::int64_t id : sim.state.workers.ids())
        if (id >= before) jobs.push_back(sim.state.workers.find(id)->job);
    return jobs;
}

const RoadSegment& segment(Simulation& sim, std::int64_t id) { return *sim.state.segments.find(id); }

TEST(Hiring, ARunHiresFourByPriorityRoadsThenSitesThenWorkplaces) {
    auto sim = hiringRealm(10);
    const std::int64_t roadHigh = lay(*sim, rowTiles(9, 8, 14)).front();
    const std::int64_t roadNormal = lay(*sim, rowTiles(9, 14, 20)).front();
    sim->state.segments.find(roadHigh)->workPrioritySetting = WorkPriority::high;
    const std::int64_t siteNormal = place(*sim, BuildingType::storehouse, {20, 14}, false);
    const std::int64_t siteHigh = place(*sim, BuildingType::storehouse, {26, 14}, false);
    building(*sim, siteHigh).workPrioritySetting = WorkPriority::high;
    const std::int64_t wellHigh = place(*sim, BuildingType::well, {14, 20});
    building(*sim, wellHigh).workPrioritySetting = WorkPriority::high;
    place(*sim, BuildingType::well, {20, 20});

    const std::int64_t next = sim->state.workers.nextID();
    EconomySystem::assignWorkers(*sim);
    const std::vector<WorkerJob> expected{WorkerJob::carrier(roadHigh), WorkerJob::builder(siteHigh),
                                          WorkerJob::staff(wellHigh), WorkerJob::carrier(roadNormal)};
    EXPECT_EQ(hiredSince(*sim, next), expected);
    EXPECT_EQ(hallOf(*sim).population, 6);

    // The next run serves the normal site and workplace.
    const std::int64_t second = sim->state.workers.nextID();
    EconomySystem::assignWorkers(*sim);
    const std::vector<WorkerJob> more = hiredSince(*sim, second);
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0], WorkerJob::builder(siteNormal));
    EXPECT_EQ(more[1].as<WorkerJob::Staff>()->building, wellHigh + 1);
}

TEST(Hiring, NewWorkersAreGivenTheirWalksAndIntents) {
    auto sim = hiringRealm(10);
    const std::int64_t road = lay(*sim, rowTiles(9, 8, 14)).front();
    const std::int64_t site = place(*sim, BuildingType::storehouse, {20, 14}, false);
    EconomySystem::assignWorkers(*sim);

    const Worker* carrier = nullptr;
    const Worker* builder = nullptr;
    for (const std::int64_t id : sim->state.workers.ids()) {
        const Worker* w = sim->state.workers.find(id);
        if (w->job.is<WorkerJob::Carrier>()) carrier = w;
        if (w->job.is<WorkerJob::Builder>()) builder = w;
    }
    ASSERT_TRUE(carrier && builder);
    EXPECT_EQ(carrier->intent, "Walking to road #" + std::to_string(road));
    EXPECT_EQ(carrier->profession, Profession::carrier);
    EXPECT_EQ(carrier->path.back(), Tile(11, 9).center()); // the middle of the seven tiles
    EXPECT_EQ(segment(*sim, road).carriers, std::vector<std::int64_t>{carrier->id});

    EXPECT_EQ(builder->intent, "Walking to build Storehouse #" + std::to_string(site));
    EXPECT_EQ(builder->path.back(), ConstructionSystem::workSpot(building(*sim, site)));
    EXPECT_EQ(building(*sim, site).construction->builder, builder->id);
    EXPECT_EQ(building(*sim, site).status, BuildingStatus::waiting("Builder on the way"));

    // A two-tile road: the carrier stops on the far flag's tile.
    auto small = hiringRealm(2);
    lay(*small, rowTiles(9, 8, 9));
    EconomySystem::assignWorkers(*small);
    EXPECT_EQ(small->state.workers.find(small->state.workers.ids().back())->path.back(), Tile(9, 9).center());
}

TEST(Hiring, TheHallKeepsOneSettlerBackFromRoadsUnlessTheRoadIsHighAndNothingHighWaits) {
    struct Case {
        const char* name;
        WorkPriority road;
        bool highSiteWaits;
        std::int64_t sitesWithBuilder;
        bool roadManned;
        bool builderHired; // for the waiting normal site
    };
    const std::vector<Case> cases{
        {"normal road, two sites with builders", WorkPriority::normal, false, 2, false, false},
        {"normal road, one site with a builder", WorkPriority::normal, false, 1, false, true},
        {"high road takes the last settler", WorkPriority::high, false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = hiringRealm(1);
        const std::int64_t road = lay(*sim, rowTiles(9, 8, 14)).front();
        sim->state.segments.find(road)->workPrioritySetting = c.road;
        for (std::int64_t k = 0; k < c.sitesWithBuilder; ++k) {
            const std::int64_t busy = place(*sim, BuildingType::cottage, {20 + 2 * k, 20}, false);
            building(*sim, busy).construction->builder = 9100 + k;
        }
        const std::int64_t waiting = place(*sim, BuildingType::sawmill, {20, 14}, false);
        EconomySystem::assignWorkers(*sim);
        EXPECT_EQ(segment(*sim, road).carriers.size(), c.roadManned ? 1u : 0u);
        EXPECT_EQ(building(*sim, waiting).construction->builder.has_value(), c.builderHired);
    }

    // A high road while a high site waits: the settler is kept back from the road, and the site may take it.
    auto sim = hiringRealm(1);
    const std::int64_t road = lay(*sim, rowTiles(9, 8, 14)).front();
    sim->state.segments.find(road)->workPrioritySetting = WorkPriority::high;
    const std::int64_t site = place(*sim, BuildingType::sawmill, {20, 14}, false);
    building(*sim, site).workPrioritySetting = WorkPriority::high;
    EconomySystem::assignWorkers(*sim);
    EXPECT_TRUE(segment(*sim, road).carriers.empty());
    EXPECT_TRUE(building(*sim, site).construction->builder);
}

TEST(Hiring, RoadsThatCannotBeServedDoNotCountAsShort) {
    for (const bool unreachable : {false, true}) {
        SCOPED_TRACE(unreachable ? "ends out of reach" : "already has a carrier");
        auto sim = hiringRealm(1);
        std::int64_t road = 0;
        if (unreachable) {
            road = lay(*sim, rowTiles(30, 20, 26)).front();
        } else {
            road = lay(*sim, rowTiles(9, 8, 14)).front();
            sim->setOneWay(road, segment(*sim, road).a); // two carriers wanted, one there
            man(*sim, road);
        }
        for (std::int64_t k = 0; k < 2; ++k)
            building(*sim, place(*sim, BuildingType::cottage, {20 + 2 * k, 20}, false))
                .construction->builder = 9100 + k;
        const std::int64_t waiting = place(*sim, BuildingType::sawmill, {20, 14}, false);
        const std::size_t carriers = segment(*sim, road).carriers.size();
        EconomySystem::assignWorkers(*sim);
        EXPECT_EQ(segment(*sim, road).carriers.size(), carriers);
        EXPECT_TRUE(building(*sim, waiting).construction->builder);
    }
}

TEST(Hiring, ACarrierWalksToEndAWhenBothEndsAreEquallyFar) {
    auto sim = hiringRealm(3);
    layManned(*sim, columnTiles(8, 9, 12)); // hall flag to (8, 12): 3 steps
    layManned(*sim, rowTiles(9, 8, 11));    // hall flag to (11, 9): 3 steps
    const std::int64_t road = lay(*sim, Tile(8, 12).line(Tile(11, 9))).front();
    EXPECT_EQ(segment(*sim, road).a, flagAt(*sim, {8, 12}));
    EconomySystem::assignWorkers(*sim);
    ASSERT_EQ(segment(*sim, road).carriers.size(), 1u);
    const Worker& w = *sim->state.workers.find(segment(*sim, road).carriers.front());
    const std::vector<Tile> tiles = segment(*sim, road).tilesFrom(segment(*sim, road).a);
    EXPECT_EQ(w.path.back(), tiles[tiles.size() / 2].center());
    EXPECT_EQ(w.path.front(), Tile(8, 9).center());
    EXPECT_EQ(w.path[w.path.size() - 1 - tiles.size() / 2], Tile(8, 12).center());
}

TEST(Hiring, AHighRoadGetsItsSecondCarrierInALaterRun) {
    auto sim = hiringRealm(5);
    const std::int64_t road = lay(*sim, rowTiles(9, 8, 14)).front();
    for (int k = 0; k < 3; ++k)
        sim->upgradeSegment(road);
    ASSERT_EQ(segment(*sim, road).carrierSlots(), 2);
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(segment(*sim, road).carriers.size(), 1u);
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(segment(*sim, road).carriers.size(), 2u);
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(segment(*sim, road).carriers.size(), 2u);
}

TEST(Hiring, AWaterwayGetsABoatmanOnlyForAFreeSkiff) {
    auto sim = hiringRealm(5);
    layManned(*sim, rowTiles(9, 8, 14));
    const std::int64_t first = lay(*sim, rowTiles(9, 14, 20)).front();
    const std::int64_t second = lay(*sim, columnTiles(14, 9, 15)).front();
    for (const std::int64_t s : {first, second})
        sim->state.segments.find(s)->waterway = true;
    sim->topologyChanged();
    EconomySystem::assignWorkers(*sim);
    EXPECT_TRUE(segment(*sim, first).carriers.empty());
    EXPECT_TRUE(segment(*sim, second).carriers.empty());
    sim->state.skiffs = 1;
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(segment(*sim, first).carriers.size(), 1u);
    EXPECT_TRUE(segment(*sim, second).carriers.empty());
}

TEST(Hiring, AnEmptyHallStillSendsBuildersToHomesWithinTheHousingReserve) {
    auto sim = hiringRealm(0);
    const std::int64_t workshop = place(*sim, BuildingType::sawmill, {20, 20}, false);
    const std::int64_t cottage = place(*sim, BuildingType::cottage, {20, 14}, false);
    EconomySystem::assignWorkers(*sim);
    EXPECT_FALSE(building(*sim, workshop).construction->builder);
    EXPECT_TRUE(building(*sim, cottage).construction->builder);
    EXPECT_EQ(hallOf(*sim).population, 0);
    EXPECT_EQ(sim->state.counters.reserveHelpers, 1);

    // Room: the cap and 3, less the hall's settlers and every worker.
    EXPECT_EQ(EconomySystem::housingReserveRoom(*sim), 60 + 3 - 1);
    hallOf(*sim).population = 70;
    EXPECT_EQ(EconomySystem::housingReserveRoom(*sim), 0);
    sim->state.hall = 0;
    EXPECT_EQ(EconomySystem::housingReserveRoom(*sim), 60 + 3 - 1);
}

TEST(Hiring, WhatRaisesCapacity) {
    auto sim = bareRealm();
    const std::int64_t cottageSite = place(*sim, BuildingType::cottage, {20, 14}, false);
    const std::int64_t storeSite = place(*sim, BuildingType::storehouse, {20, 20}, false);
    const std::int64_t millSite = place(*sim, BuildingType::sawmill, {26, 20}, false);
    const std::int64_t cottage = place(*sim, BuildingType::cottage, {26, 14});
    const std::int64_t farm = place(*sim, BuildingType::pigFarm, {14, 20});
    EXPECT_TRUE(EconomySystem::raisesCapacity(building(*sim, cottageSite)));
    EXPECT_TRUE(EconomySystem::raisesCapacity(building(*sim, storeSite)));
    EXPECT_FALSE(EconomySystem::raisesCapacity(building(*sim, millSite)));
    EXPECT_FALSE(EconomySystem::raisesCapacity(building(*sim, cottage)));
    building(*sim, cottage).upgrade = ConstructionState{};
    building(*sim, farm).upgrade = ConstructionState{};
    hallOf(*sim).upgrade = ConstructionState{};
    EXPECT_TRUE(EconomySystem::raisesCapacity(building(*sim, cottage)));
    EXPECT_TRUE(EconomySystem::raisesCapacity(hallOf(*sim)));
    EXPECT_FALSE(EconomySystem::raisesCapacity(building(*sim, farm)));
}

TEST(Hiring, PausedSitesBlueprintsAndSitesWithABuilderGetNone) {
    auto sim = hiringRealm(10);
    const std::int64_t paused = place(*sim, BuildingType::storehouse, {20, 14}, false);
    building(*sim, paused).construction->paused = true;
    const std::int64_t blueprint = place(*sim, BuildingType::storehouse, {26, 14}, false);
    building(*sim, blueprint).construction->isBlueprint = true;
    const std::int64_t busy = place(*sim, BuildingType::storehouse, {20, 20}, false);
    building(*sim, busy).construction->builder = 9100;
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(sim->state.workers.count(), 0);
    EXPECT_EQ(hallOf(*sim).population, 10);
}

TEST(Hiring, ABuildingUnderUpgradeHiresStaffAndASiteDoesNot) {
    auto sim = hiringRealm(10);
    const std::int64_t standing = place(*sim, BuildingType::well, {20, 14});
    building(*sim, standing).upgrade = ConstructionState{};
    building(*sim, standing).upgrade->paused = true;
    const std::int64_t site = place(*sim, BuildingType::well, {20, 20}, false);
    building(*sim, site).construction->paused = true;
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(building(*sim, standing).workers.size(), 1u);
    EXPECT_EQ(building(*sim, standing).hiredTools, std::vector<Good>{});
    EXPECT_TRUE(building(*sim, site).workers.empty());
    const Worker& w = *sim->state.workers.find(building(*sim, standing).workers.front());
    EXPECT_EQ(w.intent, "Walking to work at Village Well #" + std::to_string(standing));
    EXPECT_EQ(w.job, WorkerJob::staff(standing));
}

TEST(Hiring, EquipmentComesFromTheHallAndTheFirstToolmakerNeedsNone) {
    auto sim = hiringRealm(10);
    const std::int64_t first = place(*sim, BuildingType::toolmaker, {20, 14});
    EXPECT_EQ(EconomySystem::hireNeed(*sim, building(*sim, first)), std::nullopt);
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(building(*sim, first).workers.size(), 1u);
    EXPECT_EQ(building(*sim, first).hiredTools, std::vector<Good>{});

    const std::int64_t second = place(*sim, BuildingType::toolmaker, {20, 20});
    EXPECT_EQ(EconomySystem::hireNeed(*sim, building(*sim, second)), Good::hammer);
    EconomySystem::assignWorkers(*sim);
    EXPECT_TRUE(building(*sim, second).workers.empty());
    EXPECT_EQ(building(*sim, second).status,
              BuildingStatus::blocked(
                  "Needs a hammer — none in the Ostrel Hall (a Toolmaker set to make hammers)"));

    const std::int64_t hammer = stockItem(*sim, sim->state.hall, Good::hammer, ItemSlot::storage);
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(building(*sim, second).workers.size(), 1u);
    EXPECT_EQ(building(*sim, second).hiredTools, std::vector<Good>{Good::hammer});
    EXPECT_FALSE(sim->state.items.find(hammer));
    EXPECT_TRUE(hallOf(*sim).storage.empty());

    // With a hammer in the hall even the first toolmaker of a realm takes it.
    auto other = hiringRealm(1);
    stockItem(*other, other->state.hall, Good::hammer, ItemSlot::storage);
    const std::int64_t maker = place(*other, BuildingType::toolmaker, {20, 14});
    EXPECT_EQ(EconomySystem::hireNeed(*other, building(*other, maker)), Good::hammer);
}

TEST(Hiring, AWorkplaceWithoutItsEquipmentReadsBlocked) {
    EXPECT_EQ(EconomySystem::missingEquipment(Good::axe),
              "Needs an axe — none in the Ostrel Hall (a Toolmaker set to make axes)");
    EXPECT_EQ(EconomySystem::missingEquipment(Good::weapons),
              "Needs weapons for a warden — none in the Ostrel Hall (build an Armoury)");
    auto sim = hiringRealm(10);
    const std::int64_t cutter = place(*sim, BuildingType::woodcutter, {20, 14});
    const std::int64_t tower = place(*sim, BuildingType::watchtower, {20, 20});
    EconomySystem::assignWorkers(*sim);
    EXPECT_EQ(building(*sim, cutter).status.text(),
              "Needs an axe — none in the Ostrel Hall (a Toolmaker set to make axes)");
    EXPECT_EQ(building(*sim, tower).status.text(),
              "Needs weapons for a warden — none in the Ostrel Hall (build an Armoury)");
    EXPECT_EQ(sim->state.workers.count(), 0);
}

TEST(Hiring, StaffWalkOverTheRoadsElseAcrossTheLandElseTheWorkplaceIsBlocked) {
    auto sim = hiringRealm(10);
    stockItem(*sim, sim->state.hall, Good::axe, ItemSlot::storage);
    stockItem(*sim, sim->state.hall, Good::axe, ItemSlot::storage);
    const std::int64_t byRoad = place(*sim, BuildingType::woodcutter, {14, 8});
    layManned(*sim, rowTiles(9, 8, 14));
    const std::int64_t acrossLand = place(*sim, BuildingType::woodcutter, {20, 20});
    EconomySystem::assignWorkers(*sim);
    const Worker& walker = *sim->state.workers.find(building(*sim, byRoad).workers.front());
    EXPECT_EQ(walker.path.front(), Tile(8, 9).center());
    EXPECT_EQ(walker.path.back(), Tile(14, 8).center());
    const Worker& rambler = *sim->state.workers.find(building(*sim, acrossLand).workers.front());
    EXPECT_EQ(rambler.path.back(), Tile(20, 20).center());
    EXPECT_TRUE(hallOf(*sim).storage.empty()); // both axes taken

    // The hall's own porters, one a run, stand at the centre of the hall's tile.
    auto porters = bareRealm();
    hallOf(*porters).population = 3;
    EconomySystem::assignWorkers(*porters);
    EXPECT_EQ(hallOf(*porters).workers.size(), 1u);
    EconomySystem::assignWorkers(*porters);
    ASSERT_EQ(hallOf(*porters).workers.size(), 2u);
    for (const std::int64_t id : hallOf(*porters).workers)
        EXPECT_EQ(porters->state.workers.find(id)->path, std::vector<Vec2>{Tile(8, 8).center()});

    // Water all round: no way for a builder to the site's flag, none for staff to the workplace.
    auto island = hiringRealm(10);
    stockItem(*island, island->state.hall, Good::axe, ItemSlot::storage);
    const std::int64_t site = place(*island, BuildingType::storehouse, {24, 24}, false);
    const std::int64_t cut = place(*island, BuildingType::woodcutter, {30, 24});
    for (const Tile centre : {building(*island, site).flagTile(), Tile(30, 24)})
        for (const Tile t : centre.neighbors())
            if (const auto i = island->state.tileIndex(t); i && t != Tile(24, 24))
                island->state.terrain.biome[*i] = Biome::deepWater;
    EconomySystem::assignWorkers(*island);
    EXPECT_EQ(building(*island, site).status,
              BuildingStatus::blocked("No walkable way for a builder to get here"));
    EXPECT_EQ(building(*island, cut).status, BuildingStatus::blocked("No way for a woodcutter to get here"));
    EXPECT_EQ(island->state.workers.count(), 0);
}

} // namespace
} // namespace om
