// The night's rest: night numbers and waking times, who may go to bed and when, the walk along the
// roads, the sleep and the way back to work, and the soldiers' sleep at their posts.
#include "OstrelCore/Systems/RestSystem/RestSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCoreTests/Systems/RestSystemFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace om {
namespace {

using test::firstNight;
using test::RestVillage;

bool passes(const std::vector<Vec2>& path, Tile t) {
    return std::find(path.begin(), path.end(), t.center()) != path.end();
}

TEST(RestSystem, NightNumbersAndWakingTimes) {
    const std::pair<std::int64_t, std::int64_t> nights[] = {
        {0, 0}, {8999, 0}, {9000, 1}, {13799, 1}, {23399, 1}, {23400, 2}, {9000 + 14400 * 9, 10},
    };
    for (const auto& [tick, n] : nights)
        EXPECT_EQ(RestSystem::night(tick), n) << tick;
    EXPECT_EQ(RestSystem::nightEnd(1), 13800);
    EXPECT_EQ(RestSystem::nightEnd(2), 28200);
    // 05:00 the next morning plus (id mod 20) × 15 ticks; going to bed after midnight changes nothing.
    EXPECT_EQ(RestSystem::wakeTick(9000, 20), 13800);
    EXPECT_EQ(RestSystem::wakeTick(13799, 7), 13905);
    EXPECT_EQ(RestSystem::wakeTick(23400, 39), 28200 + 19 * 15);
}

TEST(RestSystem, CarriersGoToBedOnlyWhenIdleAtTheirPost) {
    struct Case {
        const char* name;
        std::function<void(Worker&)> change;
        std::int64_t tick;
        bool starts;
    };
    const Case cases[] = {
        {"idle 100 ticks at night", [](Worker&) {}, firstNight, true},
        {"after midnight", [](Worker&) {}, 13799, true},
        {"by day", [](Worker&) {}, 8999, false},
        {"at 05:00", [](Worker&) {}, 13800, false},
        {"idle 99 ticks", [](Worker& w) { w.idleTicks = 99; }, firstNight, false},
        {"walking back", [](Worker& w) { w.phase = WorkerPhase::returningToPost; }, firstNight, false},
        {"a good in hand", [](Worker& w) { w.carrying = 1; }, firstNight, false},
        {"a second good", [](Worker& w) { w.carryingSecond = 1; }, firstNight, false},
        {"a pick-up pending", [](Worker& w) { w.pendingItem = 1; }, firstNight, false},
        {"no home", [](Worker& w) { w.home.reset(); }, firstNight, false},
        {"home is no dwelling", [](Worker& w) { w.home = 1; }, firstNight, false},
        {"rested this night", [](Worker& w) { w.restedNight = 1; }, firstNight, false},
        {"rested last night", [](Worker& w) { w.restedNight = 0; }, firstNight, true},
        {"a rest under way", [](Worker& w) { w.rest = RestState{}; }, firstNight, false},
    };
    for (const Case& c : cases) {
        RestVillage v;
        const std::int64_t id = v.carrier(v.roads.at(0), v.cottage);
        c.change(v.worker(id));
        v.sim->state.tick = c.tick;
        const Worker before = v.worker(id);
        EXPECT_EQ(RestSystem::tryStart(*v.sim, id), c.starts) << c.name;
        if (!c.starts) {
            EXPECT_EQ(v.worker(id), before) << c.name;
            continue;
        }
        const Worker& w = v.worker(id);
        EXPECT_EQ(w.rest,
                  (RestState{RestState::Stage::toBed, v.cottage, RestSystem::wakeTick(c.tick, id), true}))
            << c.name;
        EXPECT_EQ(w.restedNight, 1) << c.name;
        EXPECT_EQ(w.intent, "Walking home to the Cottage for a night's rest");
        EXPECT_EQ(w.activity, Activity::walk);
        EXPECT_TRUE(w.visible);
        EXPECT_EQ(w.phase, WorkerPhase::waitingAtPost);
    }
}

TEST(RestSystem, HandsGoToBedBetweenCyclesAndNoteAnIdleWorkplace) {
    RestVillage v;
    const std::int64_t hand = v.hand(v.hut, v.cottage);
    v.sim->state.tick = firstNight;
    for (const WorkerPhase busy :
         {WorkerPhase::crafting, WorkerPhase::toResource, WorkerPhase::goingToPost}) {
        v.worker(hand).phase = busy;
        EXPECT_FALSE(RestSystem::tryStart(*v.sim, hand)) << caseName(busy);
    }
    v.worker(hand).phase = WorkerPhase::inside;
    v.worker(hand).carrying = 5;
    EXPECT_FALSE(RestSystem::tryStart(*v.sim, hand));
    v.worker(hand).carrying.reset();

    // A working workplace: the rest is not idle; a waiting one, or one stopped, makes it idle.
    v.building(v.hut).status = BuildingStatus::working();
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, hand));
    EXPECT_FALSE(v.worker(hand).rest->idle);
    const std::int64_t second = v.hand(v.hut, v.cottage);
    v.building(v.hut).workStopped = true;
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, second));
    EXPECT_TRUE(v.worker(second).rest->idle);
    const std::int64_t third = v.hand(v.hut, v.cottage);
    v.building(v.hut).workStopped.reset();
    v.building(v.hut).status = BuildingStatus::waiting("Waiting for trees");
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, third));
    EXPECT_TRUE(v.worker(third).rest->idle);

    // Builders, geologists and soldiers with a home never go to bed.
    for (const WorkerJob& job :
         {WorkerJob::builder(v.hut), WorkerJob::geologist({3, 3}), WorkerJob::soldier(1)}) {
        const std::int64_t other = test::settler(*v.sim, job);
        v.worker(other).home = v.cottage;
        EXPECT_FALSE(RestSystem::tryStart(*v.sim, other));
    }
}

TEST(RestSystem, TheWalkToBedFollowsTheRoads) {
    RestVillage v;
    const std::int64_t hand = v.hand(v.hut, v.cottage);
    const std::int64_t carrier = v.carrier(v.roads.at(0), v.cottage);
    v.sim->state.tick = firstNight;
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, hand));
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, carrier));

    // The hand leaves by its flag and walks the road tile by tile to the cottage's flag and in.
    const std::vector<Vec2>& walk = v.worker(hand).path;
    ASSERT_GE(walk.size(), 3u);
    EXPECT_EQ(walk.front(), Tile(4, 15).center());
    for (std::int64_t x = 4; x <= 12; ++x)
        EXPECT_TRUE(passes(walk, {x, 15})) << x;
    EXPECT_EQ(walk[walk.size() - 2], Tile(12, 15).center());
    EXPECT_EQ(walk.back(), Tile(12, 14).center());

    // The carrier in the middle of the road (4, 15) … (8, 15) leaves by the end toward home.
    const std::vector<Vec2>& lane = v.worker(carrier).path;
    EXPECT_FALSE(passes(lane, {4, 15}));
    EXPECT_TRUE(passes(lane, {8, 15}));
    EXPECT_TRUE(passes(lane, {11, 15}));
    EXPECT_EQ(lane.back(), Tile(12, 14).center());

    // Without a road to the home the walk goes across the land, ending inside.
    const std::int64_t lonely = v.place(BuildingType::cottage, {20, 22});
    const std::int64_t other = v.hand(v.hut, lonely);
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, other));
    EXPECT_EQ(v.worker(other).path.back(), Tile(20, 22).center());
    EXPECT_FALSE(passes(v.worker(other).path, {4, 15}));
}

TEST(RestSystem, ACarriersNightThroughTheDispatcher) {
    RestVillage v;
    const std::int64_t road = v.roads.at(0);
    const std::int64_t id = v.carrier(road, v.cottage);
    auto& tick = v.sim->state.tick;
    // It may set off only on the ticks where (tick + id) mod 20 = 0.
    tick = firstNight;
    while ((tick + id) % 20 != 0) {
        WorkerSystem::update(*v.sim);
        ASSERT_FALSE(v.worker(id).rest) << tick;
        tick += 1;
    }
    WorkerSystem::update(*v.sim);
    ASSERT_TRUE(v.worker(id).rest);
    const std::int64_t wake = v.worker(id).rest->wakeTick;
    EXPECT_EQ(wake, 13800 + (id % 20) * 15);

    while (v.worker(id).rest->stage == RestState::Stage::toBed && tick < 11000) {
        tick += 1;
        WorkerSystem::update(*v.sim);
    }
    const Worker& asleep = v.worker(id);
    ASSERT_EQ(asleep.rest->stage, RestState::Stage::asleep);
    EXPECT_EQ(asleep.intent, "Asleep at home (Cottage #" + std::to_string(v.cottage) + ")");
    EXPECT_FALSE(asleep.visible);
    EXPECT_EQ(asleep.activity, Activity::hidden);
    EXPECT_EQ(asleep.pos, Tile(12, 14).center());

    tick = wake - 1;
    WorkerSystem::update(*v.sim);
    EXPECT_EQ(v.worker(id).rest->stage, RestState::Stage::asleep);
    tick = wake;
    WorkerSystem::update(*v.sim);
    const Worker& up = v.worker(id);
    EXPECT_FALSE(up.rest);
    EXPECT_TRUE(up.visible);
    EXPECT_EQ(up.phase, WorkerPhase::returningToPost);
    EXPECT_EQ(up.intent, "Returning to the middle of road #" + std::to_string(road));

    // The rest of this night is spent: even idle at the post again it stays there.
    v.worker(id).phase = WorkerPhase::waitingAtPost;
    v.worker(id).idleTicks = 500;
    tick = 13000;
    EXPECT_FALSE(RestSystem::tryStart(*v.sim, id));
    tick = 23400;
    EXPECT_TRUE(RestSystem::tryStart(*v.sim, id));
}

TEST(RestSystem, AHandSleepsUntilItsTimeAndWalksBackInside) {
    RestVillage v;
    const std::int64_t id = v.hand(v.hut, v.cottage);
    auto& tick = v.sim->state.tick;
    tick = firstNight;
    ASSERT_TRUE(RestSystem::tryStart(*v.sim, id));
    const std::int64_t wake = v.worker(id).rest->wakeTick;
    while (v.worker(id).rest->stage == RestState::Stage::toBed && tick < 11000) {
        tick += 1;
        RestSystem::update(*v.sim, id);
    }
    ASSERT_EQ(v.worker(id).rest->stage, RestState::Stage::asleep);
    tick = wake - 1;
    RestSystem::update(*v.sim, id);
    EXPECT_EQ(v.worker(id).rest->stage, RestState::Stage::asleep);

    tick = wake;
    RestSystem::update(*v.sim, id);
    const Worker& up = v.worker(id);
    ASSERT_EQ(up.rest->stage, RestState::Stage::backToWork);
    EXPECT_EQ(up.intent, "Off to work");
    EXPECT_TRUE(up.visible);
    EXPECT_EQ(up.path.front(), Tile(12, 15).center());
    EXPECT_TRUE(passes(up.path, {8, 15}));
    EXPECT_EQ(up.path.back(), Tile(4, 14).center());

    while (v.worker(id).rest && tick < wake + 2000) {
        tick += 1;
        RestSystem::update(*v.sim, id);
    }
    const Worker& back = v.worker(id);
    EXPECT_FALSE(back.rest);
    EXPECT_EQ(back.phase, WorkerPhase::inside);
    EXPECT_EQ(back.phaseSince, tick);
    EXPECT_FALSE(back.visible);
    EXPECT_EQ(back.activity, Activity::hidden);
    EXPECT_EQ(back.pos, Tile(4, 14).center());
    EXPECT_EQ(back.intent, "At work in Woodcutter's Lodge");
    EXPECT_EQ(back.home, v.cottage);
}

TEST(RestSystem, AVanishedWorkplaceRoadOrHomeEndsTheRest) {
    RestVillage v;
    const std::int64_t hand = v.hand(v.hut, v.cottage);
    const std::int64_t carrier = v.carrier(v.roads.at(0), v.cottage);
    const std::int64_t other = v.place(BuildingType::cottage, {20, 20});
    const std::int64_t sleeper = v.hand(v.hut, other);
    v.sim->state.tick = firstNight;
    for (const std::int64_t id : {hand, carrier, sleeper}) {
        ASSERT_TRUE(RestSystem::tryStart(*v.sim, id));
        v.worker(id).rest->stage = RestState::Stage::asleep;
    }

    // The home is gone while its sleeper lies there: it gets up and walks back to work.
    v.worker(sleeper).pos = Tile(20, 20).center();
    v.sim->state.buildings.remove(other);
    RestSystem::update(*v.sim, sleeper);
    EXPECT_EQ(v.worker(sleeper).rest->stage, RestState::Stage::backToWork);
    EXPECT_EQ(v.worker(sleeper).path.back(), Tile(4, 14).center());

    // The road is gone: the carrier leaves; the workplace is gone: the hand walks home.
    v.sim->state.segments.remove(v.roads.at(0));
    RestSystem::update(*v.sim, carrier);
    EXPECT_FALSE(v.worker(carrier).rest);
    EXPECT_EQ(v.worker(carrier).phase, WorkerPhase::goingHome);
    EXPECT_EQ(v.worker(carrier).intent, "Road removed — walking home");
    v.sim->state.buildings.remove(v.hut);
    RestSystem::update(*v.sim, hand);
    EXPECT_FALSE(v.worker(hand).rest);
    EXPECT_TRUE(v.worker(hand).job.is<WorkerJob::None>());
    EXPECT_EQ(v.worker(hand).intent, "Workplace gone — walking home");
}

TEST(RestSystem, SoldiersSleepAtNightNearTheirPostAwayFromFights) {
    RestVillage v;
    const std::int64_t barracks = v.place(BuildingType::barracks, {20, 20});
    const std::int64_t tower = v.place(BuildingType::watchtower, {26, 6});
    const std::int64_t lodge = v.place(BuildingType::roadwatchLodge, {4, 26});
    const std::int64_t site = v.place(BuildingType::barracks, {26, 26}, false);

    struct Case {
        const char* name;
        std::int64_t tick;
        std::function<void(Worker&)> set;
        bool sleeps;
    };
    const Vec2 atBarracks = Tile(20, 20).center();
    const Case cases[] = {
        {"at the barracks", firstNight, [&](Worker& w) { w.pos = atBarracks; }, true},
        {"by day", 8999, [&](Worker& w) { w.pos = atBarracks; }, false},
        {"3 tiles off", firstNight, [&](Worker& w) { w.pos = Tile(23, 20).center(); }, true},
        {"4 tiles off", firstNight, [&](Worker& w) { w.pos = Tile(24, 20).center(); }, false},
        {"shot at 599 ticks ago", firstNight,
         [&](Worker& w) {
             w.pos = atBarracks;
             w.soldier->shotTick = firstNight - 599;
         },
         false},
        {"shot at 600 ticks ago", firstNight,
         [&](Worker& w) {
             w.pos = atBarracks;
             w.soldier->shotTick = firstNight - 600;
         },
         true},
        {"hurt lately", firstNight,
         [&](Worker& w) {
             w.pos = atBarracks;
             w.soldier->hurtTick = firstNight - 10;
         },
         false},
        {"fighting", firstNight,
         [&](Worker& w) {
             w.pos = atBarracks;
             w.soldier->engagedTick = firstNight;
         },
         false},
        {"aboard his tower", firstNight,
         [&](Worker& w) {
             w.soldier->tower = tower;
             w.pos = Tile(26, 6).center() + Vec2{0.3, 0.3};
         },
         true},
        {"climbing his tower", firstNight,
         [&](Worker& w) {
             w.soldier->tower = tower;
             w.pos = Tile(26, 6).center();
             w.path = {Tile(26, 6).center()};
         },
         false},
        {"half a tile off his tower", firstNight,
         [&](Worker& w) {
             w.soldier->tower = tower;
             w.pos = Tile(26, 6).center() + Vec2{0.5, 0};
         },
         false},
        {"by his lodge", firstNight,
         [&](Worker& w) {
             w.soldier->lodge = lodge;
             w.pos = Tile(5, 25).center();
         },
         true},
        {"by another's lodge", firstNight, [&](Worker& w) { w.pos = Tile(5, 25).center(); }, false},
        {"by an unfinished barracks", firstNight,
         [&](Worker& w) {
             w.job = WorkerJob::soldier(site);
             w.pos = Tile(26, 26).center();
         },
         false},
    };
    for (const Case& c : cases) {
        Worker soldier;
        soldier.id = 99;
        soldier.job = WorkerJob::soldier(barracks);
        soldier.soldier = SoldierState{};
        c.set(soldier);
        v.sim->state.tick = c.tick;
        EXPECT_EQ(RestSystem::soldierCanSleep(*v.sim, soldier), c.sleeps) << c.name;
    }
    Worker settler;
    settler.pos = atBarracks;
    settler.job = WorkerJob::soldier(barracks);
    EXPECT_FALSE(RestSystem::soldierCanSleep(*v.sim, settler));
}

} // namespace
} // namespace om
