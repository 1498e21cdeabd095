// The worker dispatcher: walk speed, fright, rest, waiting timers, staff pacing, walking home and
// handing the tick to the job; the movement rule and the idle animations.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::meadowRealm;
using test::settler;

Worker& worker(Simulation& sim, std::int64_t id) { return *sim.state.workers.find(id); }

TEST(WorkerSystem, WalkSpeedFollowsPopularity) {
    struct Case {
        std::optional<double> popularity;
        double factor;
    };
    const Case cases[] = {{std::nullopt, 0.88}, {0, 0.66},   {19.99, 0.66}, {20, 0.748},
                          {34.9, 0.748},        {35, 0.836}, {49.9, 0.836}, {50, 0.88},
                          {79.9, 0.88},         {80, 0.924}, {100, 0.924}};
    for (const Case& c : cases) {
        EXPECT_EQ(WorkerSystem::walkFactor(c.popularity), c.factor);
        EXPECT_EQ(WorkerSystem::walkSpeed(c.popularity), c.factor / 20.0);
    }

    // The dispatcher brings every civilian to the realm's walk speed, frightened or not; soldiers keep
    // theirs.
    auto sim = meadowRealm();
    sim->state.popularity = 20;
    const std::int64_t carrier = settler(*sim, WorkerJob::carrier(3));
    const std::int64_t soldier = settler(*sim, WorkerJob::soldier(1), Profession::swordsman);
    const std::int64_t scared = settler(*sim, WorkerJob::carrier(3));
    worker(*sim, soldier).speed = 0.07;
    worker(*sim, scared).frightUntil = 100;
    WorkerSystem::update(*sim);
    EXPECT_EQ(worker(*sim, carrier).speed, 0.748 / 20);
    EXPECT_EQ(worker(*sim, scared).speed, 0.748 / 20);
    EXPECT_EQ(worker(*sim, soldier).speed, 0.07);
}

TEST(WorkerSystem, MoveWalksThePathPointByPoint) {
    Worker w;
    w.speed = 0.5;
    w.pos = {0, 0};
    w.path = {{0, 0}, {1, 0}, {1, 1}};
    // The first point is where the worker stands: passed at no cost.
    EXPECT_FALSE(WorkerSystem::move(w, 1.0));
    EXPECT_EQ(w.pathIndex, 1);
    EXPECT_EQ(w.pos, Vec2(0.5, 0));
    EXPECT_EQ(w.facing, 1.0);
    EXPECT_FALSE(WorkerSystem::move(w, 2.0)); // budget 1: reaches (1, 0), then half way down
    EXPECT_EQ(w.pathIndex, 2);
    EXPECT_EQ(w.pos, Vec2(1, 0.5));
    EXPECT_EQ(w.facing, -1.0);
    EXPECT_TRUE(WorkerSystem::move(w, 10.0)); // the leftover budget is not kept
    EXPECT_EQ(w.pos, Vec2(1, 1));
    const Worker finished = w;
    EXPECT_TRUE(WorkerSystem::move(w, 1.0));
    EXPECT_EQ(w, finished);

    // A leg with dx − dy near zero leaves the facing as it was; an empty path is finished at once.
    Worker diagonal;
    diagonal.speed = 1;
    diagonal.facing = -1;
    diagonal.path = {{0.5, 0.5}};
    EXPECT_TRUE(WorkerSystem::move(diagonal, 1.0));
    EXPECT_EQ(diagonal.facing, -1.0);
    Worker idle;
    EXPECT_TRUE(WorkerSystem::move(idle, 1.0));
    WorkerSystem::setPath(idle, {{1, 1}});
    EXPECT_EQ(idle.pathIndex, 0);
    EXPECT_FALSE(WorkerSystem::move(idle, 0.0));
}

TEST(WorkerSystem, IdleSpellsTurnIntoSittingStretchingAndChatting) {
    Worker w;
    w.id = 3;
    for (int k = 0; k < 99; ++k) {
        WorkerSystem::idleActivity(w, 0);
        EXPECT_EQ(w.activity, Activity::idle);
    }
    EXPECT_EQ(w.idleTicks, 99);
    struct Case {
        std::int64_t idleBefore;
        Activity activity;
    };
    // c = (3 × 37 + idleTicks) mod 900 with the raised count: 112 + the count before.
    const Case cases[] = {{99, Activity::sit},      {307, Activity::sit},  {308, Activity::stretch},
                          {357, Activity::stretch}, {358, Activity::chat}, {507, Activity::chat},
                          {508, Activity::idle},    {787, Activity::idle}, {788, Activity::sit}};
    for (const Case& c : cases) {
        w.idleTicks = c.idleBefore;
        WorkerSystem::idleActivity(w, 12345);
        EXPECT_EQ(w.activity, c.activity) << c.idleBefore;
    }
}

TEST(WorkerSystem, FrightFreezesAndRestKeepsTheWorkerFromItsJob) {
    auto sim = meadowRealm();
    const std::int64_t scared = settler(*sim);
    const std::int64_t hut =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {4, 14}, true, Facing::south);
    const std::int64_t cottage =
        sim->placeBuildingUnchecked(BuildingType::cottage, {12, 14}, true, Facing::south);
    const std::int64_t resting = settler(*sim, WorkerJob::staff(hut), Profession::woodcutter);
    worker(*sim, scared).frightUntil = 3;
    worker(*sim, scared).timer = 4;
    worker(*sim, resting).rest = RestState{RestState::Stage::asleep, cottage, 1000, false};
    const Worker before = worker(*sim, scared);
    sim->state.tick = 2;
    WorkerSystem::update(*sim);
    EXPECT_EQ(worker(*sim, scared), before);
    EXPECT_EQ(worker(*sim, resting).phase, WorkerPhase::goingToPost);
    EXPECT_EQ(worker(*sim, resting).intent, "Testing");

    sim->state.tick = 3;
    WorkerSystem::update(*sim);
    EXPECT_FALSE(worker(*sim, scared).frightUntil);
    EXPECT_EQ(worker(*sim, scared).timer, 3);
    EXPECT_EQ(worker(*sim, resting).intent, "Testing");
}

TEST(WorkerSystem, TimersRunDownExceptInPhasesWhoseSystemCountsThem) {
    auto sim = meadowRealm();
    const std::int64_t carrier = settler(*sim, WorkerJob::carrier(3));
    const std::int64_t geologist = settler(*sim, WorkerJob::geologist({4, 4}), Profession::geologist);
    worker(*sim, carrier).phase = WorkerPhase::waitingAtPost;
    worker(*sim, carrier).timer = 5;
    worker(*sim, geologist).phase = WorkerPhase::surveying;
    worker(*sim, geologist).timer = 5;
    worker(*sim, geologist).targetTile = Tile{4, 4};
    for (int k = 1; k <= 5; ++k) {
        WorkerSystem::update(*sim);
        EXPECT_EQ(worker(*sim, carrier).timer, 5 - k);
        EXPECT_EQ(worker(*sim, carrier).phase, WorkerPhase::waitingAtPost);
    }
    // On the sixth tick the carriers' system takes over: its road is gone, so it walks home.
    WorkerSystem::update(*sim);
    EXPECT_EQ(worker(*sim, carrier).phase, WorkerPhase::goingHome);
    EXPECT_EQ(worker(*sim, carrier).intent, "Road removed — walking home");
    // The surveying geologist's timer is his own system's to count: it ran out on the fifth tick, when
    // the spot was marked surveyed.
    EXPECT_TRUE(sim->state.surveyed[static_cast<std::size_t>(sim->state.terrain.index({4, 4}))]);
    EXPECT_EQ(sim->state.counters.surveys, 1);
}

TEST(WorkerSystem, StaffWorkInBlocksOfFourTicks) {
    struct Case {
        const char* what;
        std::optional<double> restNeed;
        std::int64_t tick; // (id + tick + tick / 4) mod 4 = 0 marks the block tick
        std::int64_t timerAfter;
    };
    // The worker gets id 1: tick 3 is a block tick (1 + 3 + 0 = 4), tick 4 is not (1 + 4 + 1 = 6).
    const Case cases[] = {
        {"rested, block tick", std::nullopt, 3, 3},
        {"rested worker", 0.3501, 3, 3},
        {"tired worker", 0.35, 3, 5},
        {"other tick", 0.2, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sim = meadowRealm();
        const std::int64_t id = settler(*sim, WorkerJob::staff(1), Profession::porter);
        ASSERT_EQ(id, 1);
        Worker& w = worker(*sim, id);
        w.phase = WorkerPhase::inside;
        w.timer = 5;
        if (c.restNeed) w.needs = CitizenNeeds{.rest = *c.restNeed};
        sim->state.tick = c.tick;
        WorkerSystem::update(*sim);
        EXPECT_EQ(worker(*sim, id).timer, c.timerAfter);
    }

    // A crafting worker's timer is left to the workplace's system, even on a block tick.
    auto sim = meadowRealm();
    const std::int64_t id = settler(*sim, WorkerJob::staff(1), Profession::porter);
    worker(*sim, id).phase = WorkerPhase::crafting;
    worker(*sim, id).timer = 5;
    sim->state.tick = 3;
    WorkerSystem::update(*sim);
    EXPECT_EQ(worker(*sim, id).timer, 5);
}

TEST(WorkerSystem, WorkersWithoutAJobWalkHomeAndAreTakenIn) {
    auto sim = meadowRealm();
    const std::int64_t population = sim->hall()->population;
    const std::int64_t idle = settler(*sim);
    const std::int64_t home = settler(*sim);
    worker(*sim, home).phase = WorkerPhase::goingHome;
    EXPECT_EQ(sim->hall()->population, population - 2);

    WorkerSystem::update(*sim);
    // An empty path home ends at once.
    EXPECT_FALSE(sim->state.workers.find(home));
    EXPECT_EQ(sim->hall()->population, population - 1);
    const Worker& sent = worker(*sim, idle);
    EXPECT_EQ(sent.intent, "No job — walking home");
    EXPECT_EQ(sent.phase, WorkerPhase::goingHome);

    // Sent home from the hall itself, the worker is back within a few ticks.
    for (int k = 0; k < 200 && sim->state.workers.find(idle); ++k)
        WorkerSystem::update(*sim);
    EXPECT_FALSE(sim->state.workers.find(idle));
    EXPECT_EQ(sim->hall()->population, population);

    // A worker walking home with a timer waits it out first.
    const std::int64_t late = settler(*sim);
    worker(*sim, late).phase = WorkerPhase::goingHome;
    worker(*sim, late).timer = 2;
    WorkerSystem::update(*sim);
    WorkerSystem::update(*sim);
    EXPECT_TRUE(sim->state.workers.find(late));
    WorkerSystem::update(*sim);
    EXPECT_FALSE(sim->state.workers.find(late));
}

TEST(WorkerSystem, WorkersAddedDuringThePassWaitForTheNextTick) {
    auto sim = meadowRealm();
    const std::int64_t first = settler(*sim);
    WorkerSystem::update(*sim);
    const std::int64_t later = settler(*sim);
    EXPECT_EQ(worker(*sim, later).intent, "Testing");
    EXPECT_EQ(worker(*sim, first).intent, "No job — walking home");
}

} // namespace
} // namespace om
