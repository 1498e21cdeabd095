// Carriers: the choice of the next good, and a good carried flag to flag into its building along
// two roads, with the intents and history lines it leaves.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include "../Roads/RoadFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;

// A finished sawmill whose flag is `flag`, holding `logs` logs in its input.
std::int64_t millWithLogs(Simulation& sim, std::int64_t flag, Tile tile, std::int64_t logs) {
    const std::int64_t mill = sim.state.buildings.insert([&](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = BuildingType::sawmill;
        b.tile = tile;
        b.flagNode = flag;
        return b;
    });
    for (std::int64_t i = 0; i < logs; ++i) {
        const std::int64_t log = sim.state.items.insert([&](std::int64_t id) {
            Item item;
            item.id = id;
            item.good = Good::log;
            item.location = ItemLocation::building(mill, ItemSlot::input);
            return item;
        });
        sim.state.buildings.find(mill)->inputs.push_back(log);
    }
    return mill;
}

struct OneRoad {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    std::int64_t road = lay(*sim, columnTiles(3, 2, 6)).at(0);
    std::int64_t a = flagAt(*sim, {3, 2});
    std::int64_t b = flagAt(*sim, {3, 6});

    std::int64_t good(std::int64_t at, std::int64_t score, std::int64_t since) {
        const std::int64_t id = test::goodAt(*sim, at);
        Item& item = *sim->state.items.find(id);
        item.priorityScore = score;
        item.sinceTick = since;
        item.nextSegment = road;
        return id;
    }
    std::optional<CarrierSystem::Task> task(Vec2 near, std::optional<std::int64_t> only = std::nullopt) {
        return CarrierSystem::findTask(*sim, test::segment(*sim, road), 1, near, only);
    }
    Vec2 middle() const { return Tile{3, 4}.center(); }
};

TEST(CarrierTask, PriorityThenWaitThenDistance) {
    OneRoad f;
    f.sim->state.tick = 6000;
    const std::int64_t patient = f.good(f.a, 0, 1000);
    const std::int64_t urgent = f.good(f.b, 1, 5999);
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.b, urgent}));
    f.sim->state.items.find(urgent)->priorityScore = 0;
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.a, patient}));
    // Waits of 1200 and 999 ticks tie; the nearer flag decides, and at equal distance flag a.
    f.sim->state.items.find(patient)->sinceTick = 6000 - 1200;
    f.sim->state.items.find(urgent)->sinceTick = 6000 - 999;
    EXPECT_EQ(f.task(Tile{3, 5}.center()), (CarrierSystem::Task{f.b, urgent}));
    EXPECT_EQ(f.task(Tile{3, 3}.center()), (CarrierSystem::Task{f.a, patient}));
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.a, patient}));
    // Claimed goods are never chosen; `only` confines the search to one end.
    f.sim->state.items.find(patient)->claimedBy = 1;
    EXPECT_EQ(f.task(Tile{3, 3}.center()), (CarrierSystem::Task{f.b, urgent}));
    EXPECT_FALSE(f.task(f.middle(), f.a));
    EXPECT_FALSE(f.task(f.middle(), 999));
}

TEST(CarrierTask, OneWayFullAndPendingFlags) {
    OneRoad f;
    const std::int64_t atB = f.good(f.b, 0, 0);
    f.sim->setOneWay(f.road, f.a);
    EXPECT_FALSE(f.task(f.middle()));
    // A good waiting to go into the building of flag b is still carried in.
    f.sim->state.buildings.insert([&](std::int64_t id) {
        Building site;
        site.id = id;
        site.type = BuildingType::sawmill;
        site.flagNode = f.b;
        site.construction = ConstructionState{};
        return site;
    });
    const std::int64_t site = f.sim->state.buildings.liveIds().back();
    f.sim->state.items.find(atB)->destination = site;
    EXPECT_FALSE(f.task(f.middle())); // the road has no carrier yet
    test::carrierOn(*f.sim, f.road);
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.b, atB}));
    f.sim->setOneWay(f.road, std::nullopt);
    f.sim->state.items.find(atB)->destination.reset();
    test::flag(*f.sim, f.b).items.clear();

    // The opposite flag holds 6 goods and expects 2: full.
    const std::int64_t atA = f.good(f.a, 0, 0);
    for (int i = 0; i < 6; ++i)
        test::goodAt(*f.sim, f.b);
    test::flag(*f.sim, f.b).incoming = 2;
    EXPECT_FALSE(f.task(f.middle()));
    test::flag(*f.sim, f.b).incoming = 1;
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.a, atA}));
    test::flag(*f.sim, f.b).incoming = 2;
    // A good at b bound back over this road can be swapped.
    const std::int64_t back = test::flag(*f.sim, f.b).items.back();
    f.sim->state.items.find(back)->nextSegment = f.road;
    f.sim->state.items.find(back)->claimedBy = 9;
    EXPECT_FALSE(f.task(Tile{3, 2}.center(), f.a));
    f.sim->state.items.find(back)->claimedBy.reset();
    EXPECT_EQ(f.task(Tile{3, 2}.center(), f.a), (CarrierSystem::Task{f.a, atA}));
    // Nothing is sent toward a flag whose removal is pending.
    test::flag(*f.sim, f.b).removalPending = true;
    EXPECT_FALSE(f.task(Tile{3, 2}.center(), f.a));
}

// A flag left holding more goods than its room (a building pulled down beside it sets its goods down at
// once) drains over its road into the next flag, whose last place is kept for it: the carriers of that
// flag's other roads bring nothing there while one place is left, and the overfull flag's own road may.
TEST(CarrierTask, TheLastPlaceOfAFlagIsKeptForAnOverfullNeighbour) {
    OneRoad f;
    const std::int64_t side = lay(*f.sim, test::rowTiles(6, 3, 8)).at(0);
    const std::int64_t c = flagAt(*f.sim, {8, 6});
    const std::int64_t toB = f.good(f.a, 0, 0);
    for (std::int64_t k = 0; k < Logistics::nodeCapacity - 1; ++k)
        test::goodAt(*f.sim, f.b, Good::stone);
    std::vector<std::int64_t> atC;
    for (std::int64_t k = 0; k <= Logistics::nodeCapacity; ++k)
        atC.push_back(test::goodAt(*f.sim, c, Good::stone));
    test::segment(*f.sim, side).carriers.clear();
    f.sim->state.items.find(atC.front())->nextSegment = side;
    const auto sideTask = [&] {
        return CarrierSystem::findTask(*f.sim, test::segment(*f.sim, side), 2, Tile{6, 6}.center(),
                                       std::nullopt);
    };

    EXPECT_FALSE(f.task(f.middle())) << "b's last place is kept for c";
    EXPECT_EQ(sideTask(), (CarrierSystem::Task{c, atC.front()}));
    // Once c is back within its room, the place is anyone's.
    f.sim->removeFromNode(atC.back(), c);
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.a, toB}));
}

TEST(CarrierTask, OnlyTheFirstRoadWithCarriersCarriesIn) {
    OneRoad f;
    const std::int64_t other = lay(*f.sim, test::rowTiles(6, 3, 6)).at(0);
    const std::int64_t third = lay(*f.sim, test::columnTiles(3, 6, 9)).at(0);
    const std::int64_t home = f.sim->state.buildings.insert([&](std::int64_t id) {
        Building site;
        site.id = id;
        site.type = BuildingType::sawmill;
        site.flagNode = f.b;
        site.construction = ConstructionState{};
        return site;
    });
    const std::int64_t good = test::goodAt(*f.sim, f.b);
    f.sim->state.items.find(good)->destination = home;
    // b lists road, other, third; road has no carrier, so other's carriers carry in.
    test::carrierOn(*f.sim, third);
    test::carrierOn(*f.sim, other);
    const auto ask = [&](std::int64_t s) {
        return CarrierSystem::findTask(*f.sim, test::segment(*f.sim, s), 1, f.middle(), std::nullopt);
    };
    EXPECT_FALSE(ask(f.road));
    EXPECT_TRUE(ask(other));
    EXPECT_FALSE(ask(third));
}

// A good is brought to a full flag to go straight into its building only while the building has room
// for it after the goods of the same kind already waiting at that flag to go in. Otherwise it would
// pass the full flag by, take the room of the goods waiting there, and leave them at the flag.
TEST(CarrierTask, GoodsWaitingAtTheBuildingsFlagGoInFirst) {
    OneRoad f;
    Simulation& sim = *f.sim;
    // Inside, logs up to one short of the room.
    const std::int64_t room = BuildingCatalog::spec(BuildingType::sawmill).inputCapacity;
    ASSERT_GE(room, 2);
    const std::int64_t mill = millWithLogs(sim, f.b, {3, 7}, room - 1);
    sim.state.tick = 2000;
    // One log waits at the mill's full flag to go in; one, waiting longer, lies at the far end.
    const std::int64_t waiting = f.good(f.b, 0, 1500);
    sim.assign(waiting, mill, "needed", 0, 0);
    while (static_cast<std::int64_t>(test::flag(sim, f.b).items.size()) < Logistics::nodeCapacity)
        test::goodAt(sim, f.b, Good::stone);
    const std::int64_t far = f.good(f.a, 0, 100);
    sim.assign(far, mill, "needed", 0, 0);
    sim.state.items.find(far)->nextSegment = f.road;
    test::carrierOn(sim, f.road);

    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.b, waiting}));
    EXPECT_FALSE(f.task(Tile{3, 2}.center(), f.a));
    // With room for both, the far log goes in at the full flag as before.
    sim.state.buildings.find(mill)->inputs.pop_back();
    EXPECT_EQ(f.task(f.middle()), (CarrierSystem::Task{f.a, far}));
}

TEST(Carriers, LanesPostsAndPaces) {
    RoadSegment s;
    s.tiles = columnTiles(3, 0, 1);
    s.carriers = {4, 9};
    EXPECT_EQ(CarrierSystem::lane(s, 4), 0);
    EXPECT_EQ(CarrierSystem::lane(s, 9), 1);
    EXPECT_EQ(CarrierSystem::lane(s, 5), 0);
    EXPECT_EQ(CarrierSystem::nearestIndex({}, {0, 0}), 0u);
    EXPECT_EQ(CarrierSystem::nearestIndex(columnTiles(3, 0, 6), Tile{3, 4}.center()), 4u);

    // A two-tile road: the post is b's tile, and a carrier already there gets a one-point path.
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(3, 0, 1)).at(0);
    const std::int64_t c = test::carrierOn(*sim, road);
    Worker& w = *sim->state.workers.find(c);
    w.pos = Tile{3, 1}.center();
    CarrierSystem::goBackToPost(*sim, w, test::segment(*sim, road));
    EXPECT_EQ(w.path, (std::vector<Vec2>{Tile{3, 1}.center()}));

    // On a one-way high road the pace is 2.04 empty and 2.04 × 0.92 loaded.
    const std::int64_t high = lay(*sim, columnTiles(8, 0, 6)).at(0);
    test::segment(*sim, high).level = RoadLevel::highRoad;
    sim->setOneWay(high, test::segment(*sim, high).a);
    const std::int64_t walker = test::carrierOn(*sim, high, WorkerPhase::returningToPost);
    Worker& h = *sim->state.workers.find(walker);
    h.pos = Tile{8, 0}.center();
    WorkerSystem::setPath(h, {Tile{8, 6}.center()});
    sim->state.tick = 1; // not a search tick for this carrier
    CarrierSystem::update(*sim, walker, high);
    EXPECT_NEAR(h.pos.distance(Tile{8, 0}.center()), 2.04 * h.speed, 1e-12);
}

TEST(Carriers, SurplusCarrierLeavesOnceIdle) {
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(3, 0, 4)).at(0);
    const std::int64_t first = test::carrierOn(*sim, road);
    const std::int64_t second = test::carrierOn(*sim, road);
    sim->state.tick = 1;
    CarrierSystem::update(*sim, first, road);
    CarrierSystem::update(*sim, second, road);
    EXPECT_EQ(test::segment(*sim, road).carriers, (std::vector<std::int64_t>{first}));
    EXPECT_EQ(sim->state.workers.find(second)->intent, "Road removed — walking home");
    EXPECT_EQ(sim->state.workers.find(first)->intent, "Waiting for goods on road #" + std::to_string(road));
}

// A hall, two roads and a sawmill: a log goes from the hall's flag into the sawmill.
TEST(Carriers, CarryAGoodFlagToFlagIntoItsBuilding) {
    auto sim = test::flatRealm();
    const std::int64_t hall =
        sim->placeBuildingUnchecked(BuildingType::ostrelHall, {3, 1}, true, Facing::south);
    sim->state.hall = hall;
    sim->state.buildings.find(hall)->population = 1;
    const std::int64_t saw = sim->placeBuildingUnchecked(BuildingType::sawmill, {3, 12}, true, Facing::north);
    const std::int64_t hallFlag = sim->state.buildings.find(hall)->flagNode;
    const std::int64_t sawFlag = sim->state.buildings.find(saw)->flagNode;
    ASSERT_EQ(test::flag(*sim, hallFlag).tile, (Tile{3, 2}));
    ASSERT_EQ(test::flag(*sim, sawFlag).tile, (Tile{3, 11}));
    const std::int64_t r1 = lay(*sim, columnTiles(3, 2, 6)).at(0);
    const std::int64_t r2 = lay(*sim, columnTiles(3, 6, 11)).at(0);
    const std::int64_t mid = flagAt(*sim, {3, 6});
    const std::int64_t c1 = test::carrierOn(*sim, r1);
    const std::int64_t c2 = test::carrierOn(*sim, r2);

    const std::int64_t log = test::goodAt(*sim, hallFlag);
    sim->assign(log, saw, "needed", 0, 0);
    ASSERT_EQ(sim->state.items.find(log)->nextSegment, r1);

    std::set<std::string> intents1, intents2;
    std::int64_t maxReserved = 0;
    for (int t = 0; t < 3000 && !sim->state.items.find(log)->location.isBuilding(); ++t) {
        WorkerSystem::update(*sim);
        intents1.insert(sim->state.workers.find(c1)->intent);
        intents2.insert(sim->state.workers.find(c2)->intent);
        maxReserved = std::max(maxReserved, test::flag(*sim, mid).incoming);
        sim->state.tick += 1;
    }
    const Item& item = *sim->state.items.find(log);
    ASSERT_EQ(item.location, ItemLocation::building(saw, ItemSlot::input));
    const std::string id = std::to_string(log);
    const std::string name(sim->state.buildings.find(saw)->name());
    std::vector<std::string> lines;
    for (const ItemEvent& e : item.history)
        lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Assigned to " + name + " #" + std::to_string(saw) + ": needed",
                         "Picked up by carrier #" + std::to_string(c1) + " on road #" + std::to_string(r1) +
                             " toward node #" + std::to_string(mid),
                         "Handed over at node #" + std::to_string(mid),
                         "Picked up by carrier #" + std::to_string(c2) + " on road #" + std::to_string(r2) +
                             " toward node #" + std::to_string(sawFlag),
                         "Delivered into " + name + " #" + std::to_string(saw),
                     }));
    EXPECT_TRUE(intents1.contains("Fetching log #" + id + " from node #" + std::to_string(hallFlag)));
    EXPECT_TRUE(intents1.contains("Carrying log #" + id + " to node #" + std::to_string(mid)));
    EXPECT_TRUE(intents2.contains("Fetching log #" + id + " from node #" + std::to_string(mid)));
    EXPECT_TRUE(intents2.contains("Carrying log #" + id + " into " + name + " #" + std::to_string(saw)));
    EXPECT_EQ(maxReserved, 1);
    EXPECT_EQ(test::flag(*sim, mid).incoming, 0);
    EXPECT_EQ(test::flag(*sim, sawFlag).incoming, 0);
    EXPECT_EQ(test::segment(*sim, r1).trips, 1);
    EXPECT_EQ(test::segment(*sim, r2).trips, 1);
    EXPECT_TRUE(sim->state.buildings.find(saw)->incoming.empty());

    // The carrier leaves the building and goes back to the middle of its road.
    for (int t = 0; t < 400; ++t) {
        WorkerSystem::update(*sim);
        intents2.insert(sim->state.workers.find(c2)->intent);
        sim->state.tick += 1;
    }
    EXPECT_TRUE(intents2.contains("Returning to the middle of road #" + std::to_string(r2)));
    EXPECT_EQ(sim->state.workers.find(c2)->intent, "Waiting for goods on road #" + std::to_string(r2));
    EXPECT_EQ(sim->state.workers.find(c2)->phase, WorkerPhase::waitingAtPost);
}

TEST(Carriers, VanishedGoodStillFreesItsPlace) {
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(3, 2, 6)).at(0);
    const std::int64_t b = flagAt(*sim, {3, 6});
    const std::int64_t c = test::carrierOn(*sim, road, WorkerPhase::delivering);
    Worker& w = *sim->state.workers.find(c);
    w.carrying = 77; // no such good any more
    w.targetNode = b;
    test::flag(*sim, b).incoming = 1;
    CarrierSystem::arrive(*sim, w, test::segment(*sim, road));
    EXPECT_EQ(test::flag(*sim, b).incoming, 0);
    EXPECT_FALSE(w.carrying);
    EXPECT_EQ(w.phase, WorkerPhase::returningToPost);
}

TEST(Carriers, RouteChangedBeforePickup) {
    OneRoad f;
    const std::int64_t c = test::carrierOn(*f.sim, f.road);
    const std::int64_t good = test::goodAt(*f.sim, f.a);
    const std::int64_t target = f.sim->state.buildings.insert([&](std::int64_t id) {
        Building site;
        site.id = id;
        site.type = BuildingType::sawmill;
        site.flagNode = f.b;
        return site;
    });
    f.sim->assign(good, target, "needed", 0, 0);
    Worker& w = *f.sim->state.workers.find(c);
    CarrierSystem::startPickup(*f.sim, w, test::segment(*f.sim, f.road), {f.a, good});
    EXPECT_EQ(f.sim->state.items.find(good)->claimedBy, c);
    // The road is removed from under the route: no way is left.
    test::flag(*f.sim, f.b).removalPending = true;
    f.sim->topologyChanged();
    CarrierSystem::pickUp(*f.sim, w, test::segment(*f.sim, f.road));
    const Item& item = *f.sim->state.items.find(good);
    EXPECT_FALSE(item.claimedBy);
    EXPECT_FALSE(item.destination);
    EXPECT_EQ(item.reason, "Road route changed before pickup — looking for a new destination");
    EXPECT_EQ(item.history.back().text, "Road route changed before pickup — looking for a new destination");
    EXPECT_EQ(w.phase, WorkerPhase::returningToPost);
    EXPECT_FALSE(w.pendingItem);
}

// Two storehouses, west and east, each behind a flag at one end of a middle road from f down to g: a
// road from f leads to the west storehouse, one from g to the east storehouse.
struct CrossRoads {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    std::int64_t west = sim->placeBuildingUnchecked(BuildingType::storehouse, {8, 1}, true, Facing::south);
    std::int64_t east = sim->placeBuildingUnchecked(BuildingType::storehouse, {8, 7}, true, Facing::north);
    std::int64_t middle = lay(*sim, columnTiles(3, 2, 6)).at(0);
    std::int64_t toWest = lay(*sim, test::rowTiles(2, 3, 8)).at(0);
    std::int64_t toEast = lay(*sim, test::rowTiles(6, 3, 8)).at(0);
    std::int64_t f = flagAt(*sim, {3, 2});
    std::int64_t g = flagAt(*sim, {3, 6});

    // A good lying at the flag, bound for the storehouse.
    std::int64_t good(std::int64_t at, std::int64_t to) {
        const std::int64_t id = test::goodAt(*sim, at);
        sim->assign(id, to, "needed", 0, 0);
        return id;
    }
};

// Goods made at both ends of the middle road go to the storehouse across it and to the one beside them,
// and both ends are kept as full as they can be. The carrier of the middle road carries goods across by
// exchanges at full flags: each good it brings to a full flag is swapped for one it takes back, so
// neither end ever holds more than its capacity, and goods still cross both ways.
TEST(Carriers, ExchangesAtFullFlagsKeepThemWithinCapacity) {
    CrossRoads c;
    auto& sim = c.sim;
    const std::int64_t f = c.f, g = c.g, west = c.west, east = c.east;
    ASSERT_EQ(test::flag(*sim, sim->state.buildings.find(west)->flagNode).tile, (Tile{8, 2}));
    ASSERT_EQ(test::flag(*sim, sim->state.buildings.find(east)->flagNode).tile, (Tile{8, 6}));
    test::carrierOn(*sim, c.middle);
    test::carrierOn(*sim, c.toWest);
    test::carrierOn(*sim, c.toEast);

    // Each flag is topped up every tick while it has room, alternately with goods for either storehouse.
    std::int64_t made = 0;
    std::map<std::int64_t, std::int64_t> crossing; // goods sent across the middle road, to their storehouse
    const auto topUp = [&](std::int64_t at, std::int64_t across, std::int64_t beside) {
        const RoadNode& flag = test::flag(*sim, at);
        if (static_cast<std::int64_t>(flag.items.size()) + flag.incoming >= Logistics::nodeCapacity) return;
        const bool crosses = ++made % 2 == 0;
        const std::int64_t id = c.good(at, crosses ? across : beside);
        if (crosses) crossing[id] = across;
    };
    std::int64_t fullest = 0;
    for (int t = 0; t < 6000; ++t) {
        topUp(f, east, west);
        topUp(g, west, east);
        WorkerSystem::update(*sim);
        sim->state.tick += 1;
        for (const std::int64_t at : {f, g})
            fullest = std::max(fullest, static_cast<std::int64_t>(test::flag(*sim, at).items.size()));
    }
    EXPECT_LE(fullest, Logistics::nodeCapacity);
    std::map<std::int64_t, std::int64_t> crossed; // storehouse -> goods that reached it across the road
    for (const auto& [id, to] : crossing)
        if (const Item* item = sim->state.items.find(id); item && item->location.isBuilding())
            crossed[to] += 1;
    EXPECT_GE(crossed[east], 3);
    EXPECT_GE(crossed[west], 3);
}

// A good brought in exchange to the full flag of its building, which has no room for it, is set down at
// the flag in the place of the good taken back, and waits there to go in: the flag keeps to its room.
TEST(Carriers, AnExchangedGoodWithNoRoomInsideWaitsAtItsBuildingsFlag) {
    CrossRoads c;
    Simulation& sim = *c.sim;
    const std::int64_t mill =
        millWithLogs(sim, c.g, {3, 7}, BuildingCatalog::spec(BuildingType::sawmill).inputCapacity);
    const std::int64_t brought = c.good(c.f, mill);
    sim.state.items.find(brought)->nextSegment = c.middle;
    std::vector<std::int64_t> back;
    for (int i = 0; i < Logistics::nodeCapacity; ++i) {
        back.push_back(c.good(c.g, c.west));
        sim.state.items.find(back.back())->nextSegment = c.middle;
    }
    test::carrierOn(sim, c.middle);

    std::size_t fullest = 0;
    for (int t = 0; t < 400; ++t) {
        WorkerSystem::update(sim);
        sim.state.tick += 1;
        fullest = std::max(fullest, test::flag(sim, c.g).items.size());
    }
    EXPECT_LE(fullest, static_cast<std::size_t>(Logistics::nodeCapacity));
    const Item& waiting = *sim.state.items.find(brought);
    EXPECT_EQ(waiting.location, ItemLocation::node(c.g));
    ASSERT_FALSE(waiting.history.empty());
    EXPECT_EQ(waiting.history.back().text, "Waiting at flag — input buffer is full");
    EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](std::int64_t id) {
        return sim.state.items.find(id)->location == ItemLocation::node(c.f);
    }));
}

// A carrier taken off its road half way through an exchange gives back the good it claimed at the full
// flag ahead and the place it kept at the flag it came from.
TEST(Carriers, AnExchangeBrokenOffGivesBackItsClaimAndItsPlace) {
    CrossRoads c;
    for (int i = 0; i < Logistics::nodeCapacity; ++i)
        c.good(c.g, c.west);
    const std::int64_t across = c.good(c.f, c.east);
    const std::int64_t carrier = test::carrierOn(*c.sim, c.middle);
    Worker& w = *c.sim->state.workers.find(carrier);
    const auto task =
        CarrierSystem::findTask(*c.sim, test::segment(*c.sim, c.middle), carrier, w.pos, std::nullopt);
    ASSERT_EQ(task, (CarrierSystem::Task{c.f, across}));
    CarrierSystem::startPickup(*c.sim, w, test::segment(*c.sim, c.middle), *task);
    const std::optional<std::int64_t> back = CarrierSystem::exchangeAt(*c.sim, w, c.g);
    ASSERT_TRUE(back);
    EXPECT_EQ(c.sim->state.items.find(*back)->claimedBy, carrier);
    for (int t = 0; t < 400 && w.phase != WorkerPhase::delivering; ++t)
        CarrierSystem::update(*c.sim, carrier, c.middle);
    ASSERT_EQ(w.phase, WorkerPhase::delivering);
    EXPECT_EQ(test::flag(*c.sim, c.g).incoming, 1);
    EXPECT_EQ(test::flag(*c.sim, c.f).incoming, 1); // kept for the good to come back
    c.sim->releaseCarrier(carrier, std::nullopt);
    EXPECT_FALSE(c.sim->state.items.find(*back)->claimedBy);
    EXPECT_EQ(test::flag(*c.sim, c.f).incoming, 0);
    EXPECT_EQ(test::flag(*c.sim, c.g).incoming, 0);
}

// A high road from a storehouse to the hall, with a dozen goods waiting at the storehouse's flag for the
// hall: the hiring sends the road its second carrier, both carry on their own lanes, and every good
// reaches the hall.
TEST(Carriers, AHighRoadGetsItsSecondCarrierAndBothCarry) {
    test::HallRoad h(3, 12);
    auto& sim = h.sim;
    const std::int64_t hall = h.hall, road = h.road;
    const std::vector<std::int64_t>& goods = h.goods;
    ASSERT_EQ(test::segment(*sim, road).level, RoadLevel::highRoad);
    ASSERT_EQ(test::segment(*sim, road).carrierSlots(), 2);

    std::set<std::int64_t> carried;   // carriers seen with a good in hand on the road
    std::set<std::int64_t> lanesUsed; // their lanes
    for (int t = 0; t < 4000; ++t) {
        sim->step();
        for (const std::int64_t id : test::segment(*sim, road).carriers)
            if (const Worker* w = sim->state.workers.find(id);
                w && w->carrying && w->phase == WorkerPhase::delivering) {
                carried.insert(id);
                lanesUsed.insert(CarrierSystem::lane(test::segment(*sim, road), id));
            }
    }
    EXPECT_EQ(test::segment(*sim, road).carriers.size(), 2u);
    EXPECT_EQ(carried.size(), 2u);
    EXPECT_EQ(lanesUsed, (std::set<std::int64_t>{0, 1}));
    for (const std::int64_t id : goods)
        EXPECT_EQ(sim->state.items.find(id)->location, ItemLocation::building(hall, ItemSlot::storage));
}

} // namespace
} // namespace om
