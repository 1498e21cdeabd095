// Workers' arrivals and departures: spawning, sending home, taking in at the hall, releasing carriers,
// and the walks between.
#include "RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::handTo;
using test::meadowRealm;
using test::settler;

TEST(WorkersArrival, SpawningTakesASettlerOutOfTheBuilding) {
    auto sim = meadowRealm();
    sim->state.tick = 33;
    const Building hall = *sim->hall();
    const std::int64_t id = *sim->spawnWorker(Profession::builder, WorkerJob::builder(4), hall.id,
                                              {Vec2{1, 2}, Vec2{3, 4}}, "Walking to the site");
    EXPECT_EQ(sim->hall()->population, hall.population - 1);
    const Worker w = *sim->state.workers[id];
    EXPECT_EQ(w.id, id);
    EXPECT_FALSE(w.name.empty());
    EXPECT_EQ(w.profession, Profession::builder);
    EXPECT_EQ(w.job, WorkerJob::builder(4));
    EXPECT_EQ(w.phase, WorkerPhase::goingToPost);
    EXPECT_EQ(w.phaseSince, 33);
    EXPECT_EQ(w.pos, hall.tile.center());
    EXPECT_EQ(w.prevPos, hall.tile.center());
    EXPECT_EQ(w.facing, 1.0);
    EXPECT_EQ(w.path, (std::vector<Vec2>{Vec2{1, 2}, Vec2{3, 4}}));
    EXPECT_EQ(w.pathIndex, 0);
    EXPECT_EQ(w.activity, Activity::walk);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.intent, "Walking to the site");
    EXPECT_FALSE(w.needs);
    EXPECT_FALSE(w.home);
    EXPECT_FALSE(w.soldier);
    EXPECT_FALSE(w.carrying);
}

TEST(WorkersArrival, ASpawnedSettlerWalksAtThePaceOfThePopularity) {
    for (const auto& [popularity, factor] : {std::pair<std::optional<double>, double>{std::nullopt, 0.88},
                                             {19.99, 0.66},
                                             {20.0, 0.748},
                                             {80.0, 0.924}}) {
        auto sim = meadowRealm();
        sim->state.popularity = popularity;
        EXPECT_DOUBLE_EQ(sim->state.workers.find(settler(*sim))->speed, factor / 20.0);
    }
}

TEST(WorkersArrival, AnEmptyBuildingSendsNobodyAndDrawsNothing) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const SplitMix64 rng = sim->state.rng;
    EXPECT_FALSE(sim->spawnWorker(Profession::sawyer, WorkerJob::staff(mill), mill, {}, "Off to work"));
    EXPECT_FALSE(sim->spawnWorker(Profession::sawyer, WorkerJob::staff(mill), 999, {}, "Off to work"));
    EXPECT_EQ(sim->state.rng, rng);
    EXPECT_EQ(sim->state.workers.count(), 0);
}

TEST(WorkersArrival, NewWorkersTakeTheNextSlotEvenAfterRemovals) {
    auto sim = meadowRealm();
    const std::int64_t a = settler(*sim);
    const std::int64_t b = settler(*sim);
    sim->state.workers.remove(b);
    sim->state.workers.remove(a);
    const std::int64_t slots = static_cast<std::int64_t>(sim->state.workers.slotCount());
    EXPECT_EQ(settler(*sim), slots + 1);
    EXPECT_EQ(settler(*sim), slots + 2);
}

TEST(WorkersArrival, SendingHomeEndsThePostButKeepsTheGoodsInHand) {
    auto sim = meadowRealm();
    const std::int64_t w = settler(*sim, WorkerJob::staff(5), Profession::woodcutter);
    const std::int64_t log = handTo(*sim, w, Good::log);
    const Tile tree{14, 14};
    const auto treeIndex = static_cast<std::size_t>(sim->state.terrain.index(tree));
    sim->state.flora[treeIndex].kind = FloraKind::tree;
    sim->state.flora[treeIndex].reservedBy = static_cast<std::int32_t>(w);
    sim->state.workers.modify(w, [&](Worker& worker) {
        worker.targetTile = tree;
        worker.phase = WorkerPhase::harvesting;
        worker.timer = 9;
        worker.pos = tree.center();
        worker.home = 3;
        worker.wallQueue = std::vector<std::int64_t>{1};
        worker.pendingItem = 12;
        worker.targetNode = 2;
        worker.activity = Activity::chop;
    });
    sim->state.tick = 500;
    sim->sendHome(w, "Work stopped — walking home");

    const Worker after = *sim->state.workers[w];
    EXPECT_EQ(after.job, WorkerJob::none());
    EXPECT_EQ(after.phase, WorkerPhase::goingHome);
    EXPECT_EQ(after.phaseSince, 500);
    EXPECT_EQ(after.timer, 0);
    EXPECT_EQ(after.intent, "Work stopped — walking home");
    EXPECT_FALSE(after.targetTile);
    EXPECT_FALSE(after.home);
    EXPECT_FALSE(after.wallQueue);
    EXPECT_EQ(after.carrying, log);
    EXPECT_EQ(after.pendingItem, 12);
    EXPECT_EQ(after.targetNode, 2);
    EXPECT_EQ(after.activity, Activity::chop);
    EXPECT_EQ(after.pathIndex, 0);
    ASSERT_FALSE(after.path.empty());
    EXPECT_EQ(after.path.back(), sim->hall()->tile.center());
    EXPECT_EQ(sim->state.flora[treeIndex].reservedBy, 0);

    const std::int64_t population = sim->hall()->population;
    sim->despawnAtHome(w);
    EXPECT_FALSE(sim->state.workers.contains(w));
    EXPECT_EQ(sim->hall()->population, population + 1);
    EXPECT_EQ(sim->state.items.find(log)->location,
              ItemLocation::building(sim->state.hall, ItemSlot::storage));
    EXPECT_EQ(sim->hall()->storage.back(), log);
}

TEST(WorkersArrival, SendingHomeFreesOnlyTheWorkersOwnRoad) {
    auto sim = meadowRealm();
    const std::int64_t paver = settler(*sim, WorkerJob::none(), Profession::paver);
    const std::int64_t other = settler(*sim, WorkerJob::none(), Profession::paver);
    const auto road = [&](std::optional<std::int64_t> pavedBy) {
        return sim->state.segments.insert([&](std::int64_t id) {
            RoadSegment segment;
            segment.id = id;
            segment.paver = pavedBy;
            return segment;
        });
    };
    const std::int64_t mine = road(paver);
    const std::int64_t theirs = road(other);
    sim->state.workers.find(paver)->pavingSegment = mine;
    sim->sendHome(paver, "Going home");
    EXPECT_FALSE(sim->state.segments.find(mine)->paver);
    EXPECT_FALSE(sim->state.workers.find(paver)->pavingSegment);

    sim->state.workers.find(other)->pavingSegment = mine;
    sim->state.segments.find(mine)->paver = paver + 100;
    sim->sendHome(other, "Going home");
    EXPECT_EQ(sim->state.segments.find(mine)->paver, paver + 100);
    EXPECT_EQ(sim->state.segments.find(theirs)->paver, other);
}

TEST(WorkersArrival, AGoodBroughtHomeIsWithdrawnFromWhereItWasGoing) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t w = settler(*sim);
    const std::int64_t log = handTo(*sim, w, Good::log);
    sim->assign(log, mill, "Wanted", 1, 0);
    sim->sendHome(w, "Going home");
    sim->despawnAtHome(w);
    EXPECT_TRUE(sim->state.buildings.find(mill)->incoming.empty());
    EXPECT_EQ(sim->state.items.find(log)->location,
              ItemLocation::building(sim->state.hall, ItemSlot::storage));
}

TEST(WorkersArrival, ReleasingACarrierSetsItsGoodsDownAtTheFlag) {
    auto sim = meadowRealm();
    const std::int64_t flag = sim->createNode({20, 20});
    const std::int64_t segment = sim->state.segments.insert([](std::int64_t id) {
        RoadSegment road;
        road.id = id;
        return road;
    });
    const std::int64_t w = settler(*sim, WorkerJob::carrier(segment));
    sim->state.segments.find(segment)->carriers = {w, w};
    const std::int64_t first = handTo(*sim, w, Good::log);
    const std::int64_t second = handTo(*sim, w, Good::stone);
    const std::int64_t pending = sim->createItem(Good::fish, std::nullopt, ItemLocation::node(flag));
    sim->state.items.find(pending)->claimedBy = w;
    sim->state.nodes.find(flag)->incoming = 3;
    sim->state.workers.modify(w, [&](Worker& worker) {
        worker.phase = WorkerPhase::delivering;
        worker.targetNode = flag;
        worker.pendingItem = pending;
    });
    sim->releaseCarrier(w, std::nullopt);

    EXPECT_EQ(sim->state.nodes.find(flag)->items, (std::vector<std::int64_t>{first, second}));
    EXPECT_EQ(sim->state.nodes.find(flag)->incoming, 1);
    const std::string line = "Set down at node #" + std::to_string(flag) + ": road was removed";
    for (const std::int64_t id : {first, second}) {
        EXPECT_EQ(sim->state.items.find(id)->location, ItemLocation::node(flag));
        EXPECT_EQ(sim->state.items.find(id)->history.back().text, line);
    }
    EXPECT_FALSE(sim->state.items.find(pending)->claimedBy);
    const Worker after = *sim->state.workers[w];
    EXPECT_FALSE(after.carrying);
    EXPECT_FALSE(after.carryingSecond);
    EXPECT_FALSE(after.pendingItem);
    EXPECT_FALSE(after.targetNode);
    EXPECT_EQ(after.job, WorkerJob::none());
    EXPECT_EQ(after.phase, WorkerPhase::goingHome);
    EXPECT_EQ(after.intent, "Road removed — walking home");
    EXPECT_TRUE(sim->state.segments.find(segment)->carriers.empty());
}

TEST(WorkersArrival, AReleasedCarrierDropsAtTheFlagGivenOrWithoutOneIntoTheHall) {
    auto sim = meadowRealm();
    const std::int64_t given = sim->createNode({20, 20});
    const std::int64_t w = settler(*sim, WorkerJob::staff(3));
    sim->state.workers.find(w)->targetNode = 999;
    const std::int64_t log = handTo(*sim, w, Good::log);
    sim->releaseCarrier(w, given);
    EXPECT_EQ(sim->state.items.find(log)->location, ItemLocation::node(given));
    EXPECT_EQ(sim->state.workers.find(w)->intent, "Road removed — walking home");

    const std::int64_t v = settler(*sim);
    const std::int64_t stone = handTo(*sim, v, Good::stone);
    sim->releaseCarrier(v, std::nullopt);
    EXPECT_EQ(sim->state.items.find(stone)->location,
              ItemLocation::building(sim->state.hall, ItemSlot::storage));
}

TEST(WorkersArrival, WithoutAHallGoodsInHandGoToTheNearestFlagOrAreLost) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t near = sim->createNode({22, 24});
    const std::int64_t pending = sim->createNode({23, 24});
    sim->state.nodes.find(pending)->removalPending = true;
    const std::int64_t w = settler(*sim);
    const std::int64_t v = settler(*sim);
    sim->state.workers.find(w)->pos = Tile{23, 24}.center();
    sim->state.workers.find(v)->pos = Tile{23, 24}.center();
    const std::int64_t log = handTo(*sim, w, Good::log);
    const std::int64_t stone = handTo(*sim, v, Good::stone);
    sim->assign(log, mill, "Wanted", 1, 0);
    sim->state.hall = 0;

    sim->despawnAtHome(w);
    EXPECT_FALSE(sim->state.workers.contains(w));
    EXPECT_EQ(sim->state.items.find(log)->location, ItemLocation::node(near));
    EXPECT_EQ(sim->state.items.find(log)->destination, mill);
    EXPECT_EQ(sim->state.nodes.find(near)->items, (std::vector<std::int64_t>{log}));
    sim->releaseCarrier(v, std::nullopt);
    EXPECT_EQ(sim->state.items.find(stone)->location, ItemLocation::node(near));

    // With no flag left either, the goods are lost, and no building still waits for them.
    auto bare = meadowRealm();
    const std::int64_t other =
        bare->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t u = settler(*bare);
    const std::int64_t plank = handTo(*bare, u, Good::plank);
    bare->assign(plank, other, "Wanted", 1, 0);
    for (const std::int64_t id : bare->state.nodes.ids())
        bare->state.nodes.remove(id);
    bare->state.hall = 0;
    bare->despawnAtHome(u);
    EXPECT_FALSE(bare->state.items.contains(plank));
    EXPECT_TRUE(bare->state.buildings.find(other)->incoming.empty());
    EXPECT_EQ(bare->state.counters.goodsLost, 1);
}

TEST(WorkersArrival, PathsHomeAndAcrossTheLand) {
    auto sim = meadowRealm();
    const Tile hallTile = sim->hall()->tile;
    EXPECT_EQ(sim->terrainPath(Tile{20, 20}.center(), {20, 20}), std::vector<Vec2>{});
    const auto across = sim->terrainPath(Tile{20, 20}.center(), {22, 20});
    ASSERT_TRUE(across);
    EXPECT_EQ(across->size(), 2u);
    EXPECT_EQ(across->back(), Tile(22, 20).center());

    // Shut the far corner in by water: no way across, and home is one straight step.
    for (std::int64_t y = 24; y < 32; ++y)
        for (std::int64_t x = 24; x < 32; ++x)
            if (x == 24 || y == 24)
                sim->state.terrain.biome[static_cast<std::size_t>(sim->state.terrain.index({x, y}))] =
                    Biome::water;
    const Vec2 island = Tile{28, 28}.center();
    EXPECT_FALSE(sim->terrainPath(island, {20, 20}));
    EXPECT_EQ(sim->pathHome(island), std::vector<Vec2>{hallTile.center()});

    sim->state.hall = 0;
    EXPECT_TRUE(sim->pathHome(Tile{20, 20}.center()).empty());
    EXPECT_FALSE(sim->roadPath(999, 1));
}

} // namespace
} // namespace om
