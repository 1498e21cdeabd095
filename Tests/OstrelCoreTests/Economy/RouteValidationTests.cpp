// Route validation and waiting goods: destinations demolished or cut off, fresh next roads after a
// layout change, the flag timeout, stopped and jammed destinations, and where re-routing sends goods.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

// The hall (flag at (8, 9)), a waypost at (14, 9), a sawmill with its flag at (20, 9) and a storehouse
// with its flag at (26, 9), all along one manned road; the hall takes no logs.
struct Line {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t hallFlag = 0, mid = 0, mill = 0, millFlag = 0, store = 0, storeFlag = 0;
    std::vector<std::int64_t> roads;

    Line() {
        Simulation& s = *sim;
        mill = place(s, BuildingType::sawmill, {20, 8});
        store = place(s, BuildingType::storehouse, {26, 8});
        roads = layManned(s, rowTiles(9, 8, 20));
        for (const std::int64_t road : layManned(s, rowTiles(9, 20, 26)))
            roads.push_back(road);
        hallFlag = flagOf(s, s.state.hall);
        mid = flagAt(s, {14, 9});
        millFlag = flagOf(s, mill);
        storeFlag = flagOf(s, store);
        hallOf(s).policies["log"] = StoragePolicy::reject;
    }
    Simulation& operator*() { return *sim; }
    std::string millName() const { return "Sawmill #" + std::to_string(mill); }
    std::string storeName() const { return "Storehouse #" + std::to_string(store); }
};

TEST(RouteValidation, GoodsBoundForADemolishedBuildingLoseTheirDestinationWherever_they_are) {
    Line line;
    Simulation& sim = *line;
    const std::int64_t lying = atFlag(sim, Good::log, line.hallFlag);
    const std::int64_t carrier = newcomer(sim);
    const std::int64_t carried = handTo(sim, carrier, Good::log);
    const std::int64_t claimed = atFlag(sim, Good::log, line.mid);
    for (const std::int64_t id : {lying, carried, claimed})
        sim.assign(id, line.mill, "Test", 5, 0);
    item(sim, claimed).claimedBy = carrier;
    sim.state.buildings.remove(line.mill);
    EconomySystem::validateRoutes(sim);
    for (const std::int64_t id : {lying, carried, claimed}) {
        EXPECT_FALSE(item(sim, id).destination);
        EXPECT_EQ(item(sim, id).reason, "Destination was demolished");
        EXPECT_EQ(lastLine(sim, id), "Destination was demolished");
    }
}

TEST(RouteValidation, ACutRouteDropsTheDestinationUnlessClaimedCarriedOrAlreadyThere) {
    Line line;
    Simulation& sim = *line;
    const std::int64_t lying = atFlag(sim, Good::log, line.hallFlag);
    const std::int64_t claimed = atFlag(sim, Good::log, line.hallFlag);
    const std::int64_t there = atFlag(sim, Good::log, line.millFlag);
    const std::int64_t beyond = atFlag(sim, Good::log, line.mid);
    const std::int64_t stored = stockItem(sim, sim.state.hall, Good::log, ItemSlot::storage);
    const std::int64_t carried = handTo(sim, newcomer(sim), Good::log);
    for (const std::int64_t id : {lying, claimed, there, beyond, stored, carried})
        sim.assign(id, line.mill, "Test", 5, 0);
    item(sim, claimed).claimedBy = 1;
    sim.removeSegment(line.roads.front()); // the hall's flag is cut off from the mill

    EconomySystem::validateRoutes(sim);
    const std::string cut = "Route to " + line.millName() + " was cut — looking for a new destination";
    for (const std::int64_t id : {lying, stored}) {
        EXPECT_FALSE(item(sim, id).destination);
        EXPECT_EQ(lastLine(sim, id), cut);
    }
    for (const std::int64_t id : {claimed, there, beyond, carried})
        EXPECT_EQ(item(sim, id).destination, line.mill);
}

TEST(RouteValidation, EveryUnclaimedGoodAtAFlagGetsAFreshNextRoad) {
    Line line;
    Simulation& sim = *line;
    const std::int64_t free = atFlag(sim, Good::log, line.hallFlag);
    const std::int64_t bound = atFlag(sim, Good::log, line.hallFlag);
    const std::int64_t claimed = atFlag(sim, Good::log, line.hallFlag);
    sim.assign(bound, line.mill, "Test", 5, 0);
    sim.assign(claimed, line.mill, "Test", 5, 0);
    for (const std::int64_t id : {free, bound, claimed})
        item(sim, id).nextSegment = 999;
    item(sim, claimed).claimedBy = 1;
    EconomySystem::validateRoutes(sim);
    EXPECT_EQ(item(sim, free).nextSegment, std::nullopt);
    EXPECT_EQ(item(sim, bound).nextSegment, line.roads.front());
    EXPECT_EQ(item(sim, claimed).nextSegment, 999);
}

TEST(RouteValidation, AGoodWaitingTwoMinutesAtAFlagIsSentElsewhere) {
    Line line;
    Simulation& sim = *line;
    const std::int64_t id = atFlag(sim, Good::log, line.mid);
    EconomySystem::unstick(sim);
    sim.state.tick = 2399;
    EconomySystem::unstick(sim);
    EXPECT_FALSE(item(sim, id).destination);
    EXPECT_FALSE(item(sim, id).timedOut());

    sim.state.tick = 2400;
    EconomySystem::unstick(sim);
    const std::string cause = "Waited too long at node #" + std::to_string(line.mid);
    EXPECT_EQ(item(sim, id).destination, line.store); // the store, though the sawmill that wants it is nearer
    EXPECT_EQ(item(sim, id).reason, cause + " — storing at nearest " + line.storeName());
    EXPECT_EQ(item(sim, id).priorityScore, 20);
    EXPECT_EQ(item(sim, id).flagSince, 2400);
    EXPECT_TRUE(item(sim, id).timedOut());

    // The next wait ends 2400 ticks later; with no store that takes logs the sawmill can take it.
    building(sim, line.store).policies["log"] = StoragePolicy::reject;
    sim.state.tick = 4799;
    EconomySystem::unstick(sim);
    EXPECT_EQ(item(sim, id).destination, line.store);
    sim.state.tick = 4800;
    sim.state.priorities["storage"] = PriorityLevel::high;
    EconomySystem::unstick(sim);
    EXPECT_EQ(item(sim, id).destination, line.mill);
    EXPECT_EQ(item(sim, id).reason, cause + " — " + line.millName() + " can take it");
    EXPECT_EQ(item(sim, id).priorityScore, 34);
    const std::vector<ItemEvent>& history = item(sim, id).history;
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2].text, cause + " — sent elsewhere");
}

TEST(RouteValidation, GoodsForAStoppedWorkplaceLeaveItButSiteMaterialDoesNot) {
    Line line;
    Simulation& sim = *line;
    const std::int64_t cutter = place(sim, BuildingType::woodcutter, {14, 8});
    const std::int64_t made = stockItem(sim, cutter, Good::log, ItemSlot::output);
    const std::int64_t lying = atFlag(sim, Good::log, line.hallFlag);
    const std::int64_t material = atFlag(sim, Good::log, line.hallFlag);
    sim.assign(made, line.mill, "Test", 5, 0);
    sim.assign(lying, line.mill, "Test", 5, 0);
    sim.assign(material, line.mill, "Test", 5, 1);
    building(sim, line.mill).workStopped = true;
    EconomySystem::unstick(sim);

    EXPECT_FALSE(item(sim, made).destination);
    EXPECT_EQ(item(sim, made).reason, line.millName() + " is stopped — looking for a new destination");
    EXPECT_EQ(item(sim, lying).destination, line.store);
    EXPECT_EQ(item(sim, lying).reason,
              line.millName() + " is stopped — storing at nearest " + line.storeName());
    EXPECT_EQ(item(sim, material).destination, line.mill);
}

TEST(RouteValidation, AGoodAtItsDestinationsFullFlagIsReroutedOnlyWhenTheFlagHoldsEight) {
    for (const int lyingThere : {7, 8}) {
        SCOPED_TRACE(lyingThere);
        Line line;
        Simulation& sim = *line;
        for (int k = 0; k < 4; ++k)
            stockItem(sim, line.mill, Good::log);
        std::vector<std::int64_t> goods;
        for (int k = 0; k < lyingThere; ++k)
            goods.push_back(atFlag(sim, Good::stone, line.millFlag));
        const std::int64_t log = goods.back();
        item(sim, log).good = Good::log;
        sim.assign(log, line.mill, "Test", 5, 0);
        EconomySystem::unstick(sim);
        if (lyingThere == 8) {
            EXPECT_EQ(item(sim, log).destination, line.store);
            EXPECT_EQ(item(sim, log).reason, line.millName() +
                                                 " is full and its flag is jammed — storing at nearest " +
                                                 line.storeName());
        } else {
            EXPECT_EQ(item(sim, log).destination, line.mill);
        }
    }
}

TEST(RouteValidation, ReroutingKeepsOrDropsTheDestinationWhenNothingCanBeReached) {
    Line line;
    Simulation& sim = *line;
    building(sim, line.store).policies["log"] = StoragePolicy::reject;
    const std::int64_t kiln = place(sim, BuildingType::brickKiln, {32, 8}); // wants logs, on no road

    // Re-routing to the store it is already bound for changes nothing.
    building(sim, line.store).policies.clear();
    const std::int64_t toStore = atFlag(sim, Good::log, line.mid);
    sim.assign(toStore, line.store, "Test", 5, 0);
    const std::size_t lines = item(sim, toStore).history.size();
    EconomySystem::reroute(sim, toStore, line.mid, "Cause");
    EXPECT_EQ(item(sim, toStore).history.size(), lines);
    EXPECT_EQ(item(sim, toStore).reason, "Test");

    // Nothing reachable: a good bound for a working building elsewhere keeps it.
    building(sim, line.store).policies["log"] = StoragePolicy::reject;
    building(sim, line.mill).workStopped = true;
    const std::int64_t keeps = atFlag(sim, Good::log, line.mid);
    sim.assign(keeps, kiln, "Test", 5, 1);
    EconomySystem::reroute(sim, keeps, line.mid, "Cause");
    EXPECT_EQ(item(sim, keeps).destination, kiln);

    // Bound for a stopped building, or for the building at whose flag it waits: it waits without one.
    const std::int64_t stopped = atFlag(sim, Good::log, line.mid);
    sim.assign(stopped, line.mill, "Test", 5, 1);
    EconomySystem::reroute(sim, stopped, line.mid, "Cause");
    EXPECT_FALSE(item(sim, stopped).destination);
    EXPECT_EQ(item(sim, stopped).reason, "Cause — waiting here for somewhere to go");
    EXPECT_EQ(item(sim, stopped).purpose, 0);

    const std::int64_t atKiln = atFlag(sim, Good::log, flagOf(sim, kiln));
    sim.assign(atKiln, kiln, "Test", 5, 0);
    EconomySystem::reroute(sim, atKiln, flagOf(sim, kiln), "Cause");
    EXPECT_FALSE(item(sim, atKiln).destination);

    // Without a destination nothing changes at all.
    const std::int64_t loose = atFlag(sim, Good::log, line.mid);
    EconomySystem::reroute(sim, loose, line.mid, "Cause");
    EXPECT_FALSE(item(sim, loose).reason);
}

} // namespace
} // namespace om
