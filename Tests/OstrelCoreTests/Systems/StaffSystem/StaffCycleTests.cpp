// The common staff cycle: walking to work, carrying goods out to the flag, resting at the building's
// work rate, efficiency, the posts that only carry or keep watch, and the dispatcher handing staff on.
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCoreTests/Systems/StaffSystem/StaffFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using test::StaffRealm;

constexpr Tile cycleSite{20, 20};

TEST(StaffCycleTest, AWorkerArrivingAtWorkGoesInside) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t w = realm.staff(mill);
    Worker& worker = realm.worker(w);
    worker.phase = WorkerPhase::goingToPost;
    worker.visible = true;
    worker.pos = Tile{16, 20}.center();
    WorkerSystem::setPath(worker, {Tile{18, 20}.center(), cycleSite.center()});

    realm.update(w, mill);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::goingToPost);
    EXPECT_EQ(realm.worker(w).activity, Activity::walk);
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.worker(w).phase == WorkerPhase::inside; }));
    EXPECT_FALSE(realm.worker(w).visible);
    EXPECT_EQ(realm.worker(w).pos, cycleSite.center());
    EXPECT_EQ(realm.worker(w).timer, 0);
    EXPECT_EQ(realm.worker(w).intent, "At work in Sawmill");
}

TEST(StaffCycleTest, AWorkerWithoutItsWorkplaceWalksHome) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t other = realm.place(BuildingType::windmill, {26, 12});
    const std::int64_t gone = realm.staff(mill);
    const std::int64_t elsewhere = realm.staff(other);

    realm.s().state.buildings.remove(mill);
    realm.update(gone, mill);
    EXPECT_EQ(realm.worker(gone).phase, WorkerPhase::goingHome);
    EXPECT_TRUE(realm.worker(gone).job.is<WorkerJob::None>());
    EXPECT_EQ(realm.worker(gone).intent, "Workplace gone — walking home");

    // Called for a building it does not work at, the worker is sent home as well.
    realm.update(elsewhere, realm.s().state.hall);
    EXPECT_EQ(realm.worker(elsewhere).phase, WorkerPhase::goingHome);
    EXPECT_EQ(realm.worker(elsewhere).intent, "Workplace gone — walking home");

    realm.update(9999, other); // no such worker: nothing happens
}

TEST(StaffCycleTest, RestLastsLongerAtASlowerWorkRate) {
    struct Case {
        const char* what;
        WorkRate rate;
        std::optional<double> restNeed; // none: no needs record
        std::optional<std::int64_t> workedTicks;
        std::int64_t timer;
        std::string intent;
    };
    // The bakery rests 10 ticks; worked ticks count 1.25 for a rested worker, 0.75 for a tired one.
    const std::vector<Case> cases = {
        {"full rate", WorkRate::full, std::nullopt, 100, 10, "Resting"},
        {"half, no needs", WorkRate::half, std::nullopt, 100, 145, "Taking it slow — work rate 50%"},
        {"half, no cycle start", WorkRate::half, std::nullopt, std::nullopt, 10, "Resting"},
        {"quarter, tired", WorkRate::quarter, 0.35, 100, 265, "Taking it slow — work rate 25%"},
        {"quarter, rested", WorkRate::quarter, 0.36, 100, 415, "Taking it slow — work rate 25%"},
        {"half, 2.5 rounds up", WorkRate::half, std::nullopt, 2, 23, "Taking it slow — work rate 50%"},
        {"half, 2.25 rounds down", WorkRate::half, 0.2, 3, 22, "Taking it slow — work rate 50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffRealm realm;
        const std::int64_t bakery = realm.place(BuildingType::bakery, cycleSite);
        const std::int64_t w = realm.staff(bakery);
        realm.building(bakery).workRateSetting = c.rate;
        Worker& worker = realm.worker(w);
        if (c.restNeed) worker.needs = CitizenNeeds{1.0, *c.restNeed, 1.0};
        const std::int64_t tick = 1000;
        if (c.workedTicks) worker.cycleStart = tick - *c.workedTicks;
        StaffSystem::rest(realm.s(), worker, realm.building(bakery), tick);
        EXPECT_EQ(worker.timer, c.timer);
        EXPECT_EQ(worker.intent, c.intent);
    }
}

TEST(StaffCycleTest, AHalfRateBakerRestsAfterEachBatch) {
    StaffRealm realm;
    const std::int64_t bakery = realm.place(BuildingType::bakery, cycleSite);
    const std::int64_t w = realm.staff(bakery);
    realm.building(bakery).workRateSetting = WorkRate::half;
    realm.stock(bakery, Good::flour);
    realm.stock(bakery, Good::water);
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(bakery).producedCount == 1; }));
    // 100 ticks of work count 125 steps: 10 + (125 + 10).
    EXPECT_EQ(realm.worker(w).timer, 145);
    EXPECT_EQ(realm.worker(w).intent, "Taking it slow — work rate 50%");
}

TEST(StaffCycleTest, EfficiencyMovesTowardWhetherTheStaffIsBusy) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t w = realm.staff(mill);
    realm.stock(mill, Good::log);
    realm.update(w, mill);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
    EXPECT_DOUBLE_EQ(realm.building(mill).efficiency, 0.003);
    realm.update(w, mill);
    EXPECT_DOUBLE_EQ(realm.building(mill).efficiency, 0.003 + 0.997 * 0.003);

    const std::int64_t idle = realm.place(BuildingType::windmill, {26, 12});
    const std::int64_t miller = realm.staff(idle);
    realm.building(idle).efficiency = 0.5;
    realm.update(miller, idle);
    EXPECT_EQ(realm.building(idle).status, BuildingStatus::waiting("Waiting for grain"));
    EXPECT_DOUBLE_EQ(realm.building(idle).efficiency, 0.5 - 0.5 * 0.003);
}

TEST(StaffCycleTest, CarryingOutTakesAGoodToTheFlagAndReleasesItsPlace) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t w = realm.staff(mill);
    realm.stock(mill, Good::plank, 2, ItemSlot::output);
    const std::int64_t loose = realm.building(mill).outputs[0];
    const std::int64_t bound = realm.building(mill).outputs[1];
    realm.s().assign(bound, realm.s().state.hall, "Wanted by the test", 0, 0);
    const std::int64_t flag = realm.building(mill).flagNode;

    realm.update(w, mill);
    const Worker& worker = realm.worker(w);
    EXPECT_EQ(worker.phase, WorkerPhase::carryingOut);
    EXPECT_EQ(worker.carrying, bound) << "a good bound somewhere goes out first";
    EXPECT_TRUE(worker.visible);
    EXPECT_EQ(worker.intent, "Carrying planks #" + std::to_string(bound) + " out to the flag");
    EXPECT_EQ(realm.item(bound).location, ItemLocation::carried(w));
    EXPECT_EQ(realm.building(mill).outputs, std::vector<std::int64_t>{loose});
    EXPECT_EQ(realm.flagOf(mill).incoming, 1);

    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.worker(w).phase == WorkerPhase::returningInside; }));
    EXPECT_EQ(realm.item(bound).location, ItemLocation::node(flag));
    EXPECT_EQ(realm.flagOf(mill).items, std::vector<std::int64_t>{bound});
    EXPECT_EQ(realm.flagOf(mill).incoming, 0);
    EXPECT_EQ(test::lastLine(realm.s(), bound), "Carried out of Sawmill #" + std::to_string(mill));
    EXPECT_FALSE(realm.worker(w).carrying);

    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.worker(w).phase == WorkerPhase::inside; }));
    EXPECT_FALSE(realm.worker(w).visible);
    EXPECT_EQ(realm.worker(w).activity, Activity::hidden);
    realm.update(w, mill);
    EXPECT_EQ(realm.worker(w).carrying, loose) << "straight out again with the next good";
}

// A good bound for a building of critical priority leaves before every other, one bound elsewhere
// before a loose one: a hall's porter otherwise carries out its goods in the order they were asked for.
TEST(StaffCycleTest, AGoodBoundForACriticalBuildingGoesOutFirst) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t urgent = realm.place(BuildingType::toolmaker, cycleSite + Tile{6, 0});
    const std::int64_t w = realm.staff(mill);
    realm.stock(mill, Good::plank, 3, ItemSlot::output);
    const std::vector<std::int64_t> made = realm.building(mill).outputs;
    realm.s().assign(made[1], realm.s().state.hall, "Wanted by the test", 0, 0);
    realm.s().assign(made[2], urgent, "Wanted by the test", 0, 0);
    realm.s().setPriority(urgent, BuildingPriority::critical);

    const std::vector<std::int64_t> order{made[2], made[1], made[0]};
    for (const std::int64_t next : order) {
        ASSERT_TRUE(realm.runUntil(w, [&] { return realm.worker(w).phase == WorkerPhase::inside; }));
        realm.update(w, mill);
        EXPECT_EQ(realm.worker(w).carrying, next);
    }
}

TEST(StaffCycleTest, AFieldWorkerBackFromTheFlagStepsInWithoutResting) {
    StaffRealm realm;
    const std::int64_t lodge = realm.place(BuildingType::woodcutter, cycleSite);
    const std::int64_t w = realm.staff(lodge);
    realm.stock(lodge, Good::log, 2, ItemSlot::output);
    realm.update(w, lodge);
    ASSERT_EQ(realm.worker(w).phase, WorkerPhase::carryingOut);
    EXPECT_EQ(realm.worker(w).targetNode, realm.building(lodge).flagNode);

    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.worker(w).phase == WorkerPhase::inside; }));
    EXPECT_EQ(realm.worker(w).timer, 0) << "no rest after a trip to the flag";
    EXPECT_FALSE(realm.worker(w).targetNode);
    realm.update(w, lodge);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::carryingOut);
    EXPECT_TRUE(realm.building(lodge).outputs.empty());
}

TEST(StaffCycleTest, CarryOutLeavesTheFlagAtMostEightGoods) {
    struct Case {
        const char* what;
        std::int64_t lying;
        std::int64_t reserved;
        std::int64_t outputs;
        bool setsOff;
        BuildingStatus status;
    };
    const std::vector<Case> cases = {
        {"seven at the flag", 7, 0, 1, true, BuildingStatus::working()},
        {"six and two on their way", 6, 2, 1, false, BuildingStatus::waiting("Waiting for logs")},
        {"full flag and full outputs", 8, 0, 4, false,
         BuildingStatus::waiting("The flag is full — goods wait inside")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffRealm realm;
        const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
        const std::int64_t w = realm.staff(mill);
        realm.building(mill).status = BuildingStatus::working();
        realm.stock(mill, Good::plank, c.outputs, ItemSlot::output);
        for (std::int64_t k = 0; k < c.lying; ++k)
            realm.atFlag(realm.building(mill).flagNode);
        realm.flagOf(mill).incoming = c.reserved;

        realm.update(w, mill);
        EXPECT_EQ(realm.worker(w).phase == WorkerPhase::carryingOut, c.setsOff);
        EXPECT_EQ(realm.building(mill).status, c.status);
        EXPECT_EQ(realm.flagOf(mill).incoming, c.reserved + (c.setsOff ? 1 : 0));
        if (!c.setsOff) {
            EXPECT_EQ(realm.worker(w).timer, 20);
        }
    }
}

TEST(StaffCycleTest, AFullOutputStopsTheNextCycle) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t w = realm.staff(mill);
    realm.stock(mill, Good::plank, 4, ItemSlot::output);
    realm.stock(mill, Good::log);
    for (std::int64_t k = 0; k < 8; ++k)
        realm.atFlag(realm.building(mill).flagNode);
    realm.update(w, mill);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.building(mill).inputs.size(), 1u);

    // Once the flag clears every plank goes out, one trip each, before the log is sawn.
    for (const std::int64_t id : std::vector<std::int64_t>(realm.flagOf(mill).items)) {
        realm.s().removeFromNode(id, realm.building(mill).flagNode);
        realm.s().consumeItem(id, "Cleared for the test");
    }
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.worker(w).phase == WorkerPhase::crafting; }));
    EXPECT_TRUE(realm.building(mill).outputs.empty());
    EXPECT_EQ(realm.flagOf(mill).items.size(), 4u);
}

TEST(StaffCycleTest, OutputForANeighbourOnTheSameFlagIsHandedStraightIn) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t smith = realm.place(BuildingType::toolmaker, {26, 12});
    realm.building(smith).flagNode = realm.building(mill).flagNode;
    const std::int64_t w = realm.staff(mill);

    // A plank made here is bound for the toolmaker at once; one stocked unbound is claimed on the way out.
    realm.stock(mill, Good::plank, 1, ItemSlot::output);
    const std::int64_t stocked = realm.building(mill).outputs[0];
    realm.stock(mill, Good::log);
    realm.update(w, mill);
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(mill).producedCount == 1; }));
    const std::int64_t fresh = realm.building(mill).outputs.back();
    EXPECT_EQ(realm.item(fresh).destination, smith);

    realm.worker(w).timer = 0;
    realm.update(w, mill);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside) << "nothing is left to carry out";
    EXPECT_TRUE(realm.building(mill).outputs.empty());
    EXPECT_EQ(realm.building(smith).inputs, (std::vector<std::int64_t>{stocked, fresh}));
    EXPECT_EQ(realm.item(fresh).location, ItemLocation::building(smith, ItemSlot::input));
    EXPECT_TRUE(realm.flagOf(mill).items.empty());
}

TEST(StaffCycleTest, HallPortersCarryTheHallsGoodsOutToItsFlag) {
    StaffRealm realm;
    Simulation& sim = realm.s();
    const std::int64_t hall = sim.state.hall;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t log = test::stockItem(sim, hall, Good::log, ItemSlot::storage);
    sim.assign(log, mill, "Wanted by the test", 0, 0);
    ASSERT_EQ(realm.building(hall).outputs, std::vector<std::int64_t>{log});
    const std::int64_t porter = realm.staff(hall);
    EXPECT_EQ(realm.worker(porter).profession, Profession::porter);

    realm.update(porter, hall);
    EXPECT_EQ(realm.worker(porter).phase, WorkerPhase::carryingOut);
    EXPECT_EQ(realm.worker(porter).carrying, log);
    ASSERT_TRUE(realm.runUntil(porter, [&] { return realm.worker(porter).phase == WorkerPhase::inside; }));
    EXPECT_EQ(realm.item(log).location, ItemLocation::node(realm.building(hall).flagNode));
    EXPECT_EQ(realm.item(log).destination, mill);
    EXPECT_TRUE(realm.building(hall).outputs.empty());

    realm.update(porter, hall);
    EXPECT_EQ(realm.worker(porter).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.worker(porter).timer, 10) << "a porter looks for goods twice a second";
}

TEST(StaffCycleTest, PostsWithoutACycleKeepTheirOwnStatus) {
    struct Case {
        BuildingType type;
        BuildingStatus status;
        std::int64_t timer;
    };
    const std::vector<Case> cases = {
        {BuildingType::watchtower, BuildingStatus::idle("Keeping watch"), 20},
        {BuildingType::shrine, BuildingStatus::idle("Blessing the settlers"), 20},
        {BuildingType::storehouse, BuildingStatus::idle("as placed"), 10},
        {BuildingType::roadwatchLodge, BuildingStatus::idle("as placed"), 20},
        // The drillmaster finds no kit and says what each kind still lacks.
        {BuildingType::barracks,
         BuildingStatus::waiting(
             "Stockpiling kits — archer: bow, leather armour, beer or 2 cider · swordsman: sword, "
             "iron armour, beer or 2 cider · spearman: leather armour, beer or 2 cider, spear · "
             "crossbowman: leather armour, beer or 2 cider, crossbow"),
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(caseName(c.type)));
        StaffRealm realm;
        const std::int64_t b = realm.place(c.type, cycleSite);
        realm.building(b).status = BuildingStatus::idle("as placed");
        const std::int64_t w = realm.staff(b);
        realm.update(w, b);
        EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
        EXPECT_FALSE(realm.worker(w).visible);
        EXPECT_EQ(realm.building(b).status, c.status);
        EXPECT_EQ(realm.worker(w).timer, c.timer);
    }
}

TEST(StaffCycleTest, WorkplaceAndBenchLookTargetFollowTheStaffJob) {
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, cycleSite);
    const std::int64_t windmill = realm.place(BuildingType::windmill, {26, 12});
    const std::int64_t sawyer = realm.staff(mill);
    const std::int64_t miller = realm.staff(windmill);
    const std::int64_t carrier = test::newcomer(realm.s());

    EXPECT_EQ(realm.s().workplace(realm.worker(sawyer)), &realm.building(mill));
    EXPECT_EQ(realm.s().workplace(realm.worker(carrier)), nullptr);
    EXPECT_EQ(realm.s().benchLookTarget(realm.worker(sawyer)), std::nullopt) << "resting inside";

    realm.stock(mill, Good::log);
    realm.stock(windmill, Good::grain);
    realm.update(sawyer, mill);
    realm.update(miller, windmill);
    const Vec2 spot = cycleSite.center() + Vec2{0.30, 0.35};
    EXPECT_EQ(realm.worker(sawyer).pos, spot);
    EXPECT_EQ(realm.s().benchLookTarget(realm.worker(sawyer)), realm.building(mill).modelCenter());
    EXPECT_EQ(realm.s().benchLookTarget(realm.worker(miller)), std::nullopt) << "milling out of sight";

    realm.s().state.buildings.remove(mill);
    EXPECT_EQ(realm.s().workplace(realm.worker(sawyer)), nullptr);
    EXPECT_EQ(realm.s().benchLookTarget(realm.worker(sawyer)), std::nullopt);
}

TEST(StaffCycleTest, TheDispatcherRunsStaffFromTheHallToFinishedGoods) {
    StaffRealm realm;
    Simulation& sim = realm.s();
    const std::int64_t mill = realm.place(BuildingType::sawmill, {12, 8});
    realm.stock(mill, Good::log);
    test::hallOf(sim).population += 1;
    const std::int64_t w = *sim.spawnWorker(Profession::sawyer, WorkerJob::staff(mill), sim.state.hall,
                                            {Tile{10, 8}.center(), Tile{12, 8}.center()}, "Walking to work");
    realm.building(mill).workers.push_back(w);
    for (std::int64_t k = 0; k < 1000 && realm.building(mill).producedCount == 0; ++k) {
        WorkerSystem::update(sim);
        sim.state.tick += 1;
    }
    EXPECT_EQ(realm.building(mill).producedCount, 1);
    EXPECT_EQ(realm.building(mill).outputs.size(), 1u);
    EXPECT_GT(realm.building(mill).efficiency, 0.0);
}

} // namespace
} // namespace om
