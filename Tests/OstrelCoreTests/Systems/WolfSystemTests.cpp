// Wolves: packs at nightfall and the order of their draws, leaving at dawn, soldiers and towers
// driving them off, stalking, fright, carrying off a lone settler, and walls that stop them.
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include "../Simulation/RealmFixture.hpp"
#include "Support/TileIndex.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

namespace om {
namespace {

constexpr std::int64_t dayTicks = Simulation::dayTicks;

// The first tick of the night of a day (21:00).
constexpr std::int64_t nightfall(std::int64_t day) { return (day - 1) * dayTicks + 9000; }

using test::tileIndex;

// A realm with its hall in the middle of an 80 × 80 meadow, owning the land 10 tiles around the hall;
// the wilds lie beyond.
std::shared_ptr<Simulation> wildRealm() {
    auto sim = test::meadowRealm(80, 80, {40, 40}, 5);
    const Tile hall = sim->hall()->tile;
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
        sim->state.owned[i] = sim->state.terrain.tile(static_cast<std::int64_t>(i)).hexDistance(hall) <= 10;
    return sim;
}

std::int64_t addWolf(Simulation& sim, Vec2 at, std::int64_t leaveTick = nightfall(3) + 4800) {
    if (!sim.state.wolves) sim.state.wolves.emplace();
    return sim.state.wolves->insert([&](std::int64_t id) {
        Wolf w;
        w.id = id;
        w.pos = at;
        w.prevPos = at;
        w.leaveTick = leaveTick;
        return w;
    });
}

std::int64_t wolfCount(const Simulation& sim) { return sim.state.wolves ? sim.state.wolves->count() : 0; }

// The first generator state from 1 up whose coming draws pass the test.
std::uint64_t stateWhere(const std::function<bool(SplitMix64&)>& test) {
    for (std::uint64_t s = 1;; ++s) {
        SplitMix64 r = SplitMix64::withState(s);
        if (test(r)) return s;
    }
}

// A settler standing at the point, with nowhere to go.
std::int64_t settlerAt(Simulation& sim, Vec2 at, WorkerJob job = WorkerJob::none(),
                       Profession profession = Profession::carrier) {
    const std::int64_t id = test::settler(sim, std::move(job), profession);
    Worker& w = *sim.state.workers.find(id);
    w.pos = at;
    w.prevPos = at;
    return id;
}

std::int64_t soldierAt(Simulation& sim, Vec2 at, Profession kind) {
    const std::int64_t id = settlerAt(sim, at, WorkerJob::soldier(sim.state.hall), kind);
    sim.state.workers.find(id)->soldier = SoldierState(at.tile(), 0);
    return id;
}

TEST(WolfPacks, NoneByDayBeforeDayThreeOrAfterNightfallAndNoDrawThen) {
    struct Case {
        const char* what;
        std::int64_t tick;
        bool withoutHall;
        std::int64_t wolvesAlready;
    };
    const Case cases[] = {
        {"night of day 1", nightfall(1), false, 0},
        {"night of day 2", nightfall(2), false, 0},
        {"day 3 at noon", 2 * dayTicks + 3600, false, 0},
        {"second tick of the night", nightfall(3) + 1, false, 0},
        {"last tick of the night", nightfall(3) + 4799, false, 0},
        {"no hall", nightfall(3), true, 0},
        {"four wolves about", nightfall(3), false, 4},
    };
    for (const Case& c : cases) {
        auto sim = wildRealm();
        sim->state.tick = c.tick;
        if (c.withoutHall) sim->state.hall = 0;
        for (std::int64_t k = 0; k < c.wolvesAlready; ++k)
            addWolf(*sim, Tile{70, 40}.center());
        sim->state.rng = SplitMix64::withState(stateWhere([](SplitMix64& r) { return r.chance(0.5); }));
        const SplitMix64 before = sim->state.rng;
        EXPECT_EQ(WolfSystem::spawnPack(*sim), 0) << c.what;
        EXPECT_EQ(sim->state.rng, before) << c.what;
        EXPECT_EQ(wolfCount(*sim), c.wolvesAlready) << c.what;
    }
}

TEST(WolfPacks, OneOrTwoAtNightfallOfDayThreeWithTheDrawsInOrder) {
    for (const std::int64_t size : {1, 2}) {
        auto sim = wildRealm();
        sim->state.tick = nightfall(3);
        const std::uint64_t s =
            stateWhere([&](SplitMix64& r) { return r.chance(0.5) && 1 + r.nextInt(2) == size; });
        sim->state.rng = SplitMix64::withState(s);
        ASSERT_EQ(WolfSystem::spawnPack(*sim), size);
        ASSERT_EQ(wolfCount(*sim), size);

        // The chance, the size, then between 1 and 20 tries at a den tile.
        SplitMix64 expected = SplitMix64::withState(s);
        expected.next();
        expected.next();
        bool matched = false;
        for (int tries = 1; tries <= 20 && !matched; ++tries) {
            expected.next();
            matched = expected == sim->state.rng;
        }
        EXPECT_TRUE(matched) << "size " << size;

        const Tile hall = sim->hall()->tile;
        const Wolf first = *(*sim->state.wolves)[1];
        const Tile den = first.pos.tile();
        EXPECT_EQ(first.pos, den.center());
        EXPECT_GE(den.hexDistance(hall), 24);
        EXPECT_LE(den.hexDistance(hall), 32);
        EXPECT_FALSE(sim->isOwned(den));
        EXPECT_EQ(first.leaveTick, nightfall(3) + 4800); // 05:00
        EXPECT_EQ(first.prevPos, first.pos);
        EXPECT_TRUE(first.path.empty());
        EXPECT_FALSE(first.target);
        sim->state.wolves->forEach([&](std::int64_t, const Wolf& w) { EXPECT_EQ(w.pos, first.pos); });
    }
}

TEST(WolfPacks, NoPackOnAFailedChanceOrWithoutWildGround) {
    auto sim = wildRealm();
    sim->state.tick = nightfall(4);
    const std::uint64_t s = stateWhere([](SplitMix64& r) { return !r.chance(0.5); });
    sim->state.rng = SplitMix64::withState(s);
    EXPECT_EQ(WolfSystem::spawnPack(*sim), 0);
    SplitMix64 oneDraw = SplitMix64::withState(s);
    oneDraw.next();
    EXPECT_EQ(sim->state.rng, oneDraw);
    EXPECT_FALSE(sim->state.wolves);

    // All the land owned or foreign: 20 tries find no den.
    sim->state.owned.assign(sim->state.tileCount(), true);
    for (std::size_t i = 0; i < sim->state.tileCount(); i += 2)
        sim->state.owned[i] = false;
    sim->state.foreign = std::vector<std::uint8_t>(sim->state.tileCount(), 0);
    for (std::size_t i = 0; i < sim->state.tileCount(); i += 2)
        (*sim->state.foreign)[i] = 1;
    const std::uint64_t yes = stateWhere([](SplitMix64& r) { return r.chance(0.5); });
    sim->state.rng = SplitMix64::withState(yes);
    EXPECT_EQ(WolfSystem::spawnPack(*sim), 0);
    SplitMix64 drawn = SplitMix64::withState(yes);
    for (int k = 0; k < 22; ++k)
        drawn.next();
    EXPECT_EQ(sim->state.rng, drawn);
    EXPECT_FALSE(sim->state.wolves);
}

TEST(WolfPacks, NeverMoreThanFourWolves) {
    auto sim = wildRealm();
    sim->state.tick = nightfall(5);
    for (int k = 0; k < 3; ++k)
        addWolf(*sim, Tile{70, 40}.center());
    sim->state.rng =
        SplitMix64::withState(stateWhere([](SplitMix64& r) { return r.chance(0.5) && r.nextInt(2) == 1; }));
    EXPECT_EQ(WolfSystem::spawnPack(*sim), 1);
    EXPECT_EQ(wolfCount(*sim), 4);
}

TEST(Wolves, LeaveAtFiveInTheMorningAndByDay) {
    auto sim = wildRealm();
    sim->state.tick = nightfall(3) + 10;
    addWolf(*sim, Tile{70, 40}.center());
    sim->state.tick = nightfall(3) + 4799;
    WolfSystem::update(*sim);
    EXPECT_EQ(wolfCount(*sim), 1);
    sim->state.tick = nightfall(3) + 4800;
    WolfSystem::update(*sim);
    EXPECT_EQ(wolfCount(*sim), 0);

    // A wolf whose leaving tick lies ahead still goes once the day has come.
    addWolf(*sim, Tile{70, 40}.center(), 10 * dayTicks);
    sim->state.tick = 3 * dayTicks + 100;
    WolfSystem::update(*sim);
    EXPECT_EQ(wolfCount(*sim), 0);
}

TEST(Wolves, AWayIndexOutOfRangeLeavesTheWolfStanding) {
    auto sim = wildRealm();
    const Vec2 at = Tile{70, 40}.center();
    const std::int64_t wolf = addWolf(*sim, at);
    for (const std::int64_t index : {std::int64_t{-1}, std::int64_t{5}}) {
        sim->state.wolves->find(wolf)->path = {Tile{70, 41}.center()};
        sim->state.wolves->find(wolf)->pathIndex = index;
        sim->state.tick = nightfall(3) + 3;
        WolfSystem::update(*sim);
        EXPECT_EQ((*sim->state.wolves)[wolf]->pos, at) << index;
    }
}

TEST(Wolves, SoldiersWithinReachDriveThemOffAndGetTheCredit) {
    struct Case {
        const char* what;
        Profession kind;
        double distance;
        bool onWall;
        bool driven;
    };
    const Case cases[] = {
        {"swordsman at 2.4", Profession::swordsman, 2.4, false, true},
        {"swordsman at 2.6", Profession::swordsman, 2.6, false, false},
        {"swordsman on a wall at 3.9", Profession::swordsman, 3.9, true, true},
        {"spearman at 2.9", Profession::spearman, 2.9, false, true},
        {"archer at 5.9", Profession::archer, 5.9, false, true},
        {"archer at 6.1", Profession::archer, 6.1, false, false},
        {"archer on a wall at 9.9", Profession::archer, 9.9, true, true},
        {"crossbowman at 6.9", Profession::crossbowman, 6.9, false, true},
    };
    for (const Case& c : cases) {
        auto sim = wildRealm();
        sim->state.tick = nightfall(3) + 7;
        const Vec2 soldierPos = Tile{60, 40}.center();
        const std::int64_t soldier = soldierAt(*sim, soldierPos, c.kind);
        if (c.onWall)
            Walls::setWall(*sim, sim->state.terrain.index(soldierPos.tile()),
                           WallTile{WallKind::palisade, true});
        addWolf(*sim, soldierPos + Vec2{0, c.distance});
        WolfSystem::update(*sim);
        EXPECT_EQ(wolfCount(*sim), c.driven ? 0 : 1) << c.what;
        EXPECT_EQ(sim->state.counters.wolvesDriven, c.driven ? std::optional<std::int64_t>(1) : std::nullopt)
            << c.what;
        EXPECT_EQ(sim->state.workers.find(soldier)->soldier->wolvesDriven, c.driven ? 1 : 0) << c.what;
    }
}

TEST(Wolves, TheNearestSoldierInReachGetsTheCredit) {
    auto sim = wildRealm();
    sim->state.tick = nightfall(3) + 7;
    const Vec2 wolfAt = Tile{60, 40}.center();
    const std::int64_t far = soldierAt(*sim, wolfAt + Vec2{0, 2.0}, Profession::swordsman);
    const std::int64_t near = soldierAt(*sim, wolfAt + Vec2{0, -1.0}, Profession::swordsman);
    addWolf(*sim, wolfAt);
    WolfSystem::update(*sim);
    EXPECT_EQ(sim->state.workers.find(far)->soldier->wolvesDriven, 0);
    EXPECT_EQ(sim->state.workers.find(near)->soldier->wolvesDriven, 1);
    EXPECT_EQ(sim->state.counters.wolvesDriven, 1);
}

TEST(Wolves, ArchersAboardATowerReachElevenOrFourteenTiles) {
    for (const std::int64_t level : {0, 1}) {
        auto sim = wildRealm();
        const Tile at{60, 40};
        const std::int64_t tower =
            sim->placeBuildingUnchecked(BuildingType::watchtower, at, true, Facing::south);
        sim->state.buildings.find(tower)->level = level;
        const std::int64_t archer = soldierAt(*sim, at.center() + Vec2{0.1, 0.1}, Profession::archer);
        sim->state.workers.find(archer)->soldier->tower = tower;
        const Worker& w = *sim->state.workers.find(archer);
        EXPECT_EQ(sim->soldierReach(w), level == 0 ? 11.0 : 14.0);

        // A swordsman on the same spot reaches what his kind reaches; an archer still walking is not aboard.
        Worker sword = w;
        sword.profession = Profession::swordsman;
        EXPECT_EQ(sim->soldierReach(sword), 2.5);
        Worker walking = w;
        walking.path = {at.center()};
        EXPECT_EQ(sim->soldierReach(walking), 6.0);
    }
}

TEST(Wolves, FinishedTowersWithAWardenDriveThemOffWithinSevenTiles) {
    struct Case {
        const char* what;
        bool finished;
        bool warden;
        double distance;
        bool driven;
    };
    const Case cases[] = {
        {"manned at 6.9", true, true, 6.9, true},
        {"manned at 7.1", true, true, 7.1, false},
        {"empty", true, false, 3.0, false},
        {"unfinished", false, true, 3.0, false},
    };
    for (const Case& c : cases) {
        auto sim = wildRealm();
        sim->state.tick = nightfall(3) + 7;
        const Tile at{60, 40};
        const std::int64_t tower =
            sim->placeBuildingUnchecked(BuildingType::watchtower, at, c.finished, Facing::south);
        if (c.warden) {
            const std::int64_t warden =
                settlerAt(*sim, at.center(), WorkerJob::staff(tower), Profession::warden);
            sim->state.workers.find(warden)->visible = false;
            sim->state.buildings.find(tower)->workers = {warden};
        }
        addWolf(*sim, at.center() + Vec2{c.distance, 0});
        WolfSystem::update(*sim);
        EXPECT_EQ(wolfCount(*sim), c.driven ? 0 : 1) << c.what;
        EXPECT_EQ(sim->state.counters.wolvesDriven.value_or(0), c.driven ? 1 : 0) << c.what;
    }
}

TEST(Wolves, StalkTheNearestVisibleSettlerWithinTwelveTiles) {
    auto sim = wildRealm();
    const Vec2 wolfAt = Tile{60, 40}.center();
    const std::int64_t wolf = addWolf(*sim, wolfAt);
    settlerAt(*sim, wolfAt + Vec2{0, 12.5});                            // too far
    const std::int64_t hidden = settlerAt(*sim, wolfAt + Vec2{0, 2.0}); // indoors
    sim->state.workers.find(hidden)->visible = false;
    soldierAt(*sim, wolfAt + Vec2{0, 20.0}, Profession::swordsman); // out of reach, never prey
    const std::int64_t prey = settlerAt(*sim, Tile{60, 48}.center());
    settlerAt(*sim, Tile{60, 30}.center() + Vec2{0, -1.5}); // farther than the prey

    // Off its hunting tick the wolf stands.
    sim->state.tick = nightfall(3) + 18; // (t + 1) mod 20 ≠ 0
    WolfSystem::update(*sim);
    EXPECT_FALSE((*sim->state.wolves)[wolf]->target);

    sim->state.tick = nightfall(3) + 19; // (t + 1) mod 20 = 0
    WolfSystem::update(*sim);
    const Wolf w = *(*sim->state.wolves)[wolf];
    EXPECT_EQ(w.target, prey);
    ASSERT_FALSE(w.path.empty());
    EXPECT_EQ(w.path.back(), Tile(60, 48).center());
    EXPECT_EQ(w.prevPos, wolfAt);
    EXPECT_NEAR(w.pos.distance(wolfAt), WolfSystem::speed, 1e-12);
}

TEST(Wolves, FrightFreezesTheSettlerAndTheWolfRestsBeforeHuntingAgain) {
    auto sim = wildRealm();
    const Vec2 at = Tile{60, 40}.center();
    const std::int64_t settler = settlerAt(*sim, at);
    const std::int64_t wolf = addWolf(*sim, at + Vec2{0.5, 0});
    sim->state.wolves->find(wolf)->target = settler;
    sim->state.tick = nightfall(3) + 5;
    sim->state.rng = SplitMix64::withState(stateWhere([](SplitMix64& r) { return !r.chance(0.1); }));
    WolfSystem::update(*sim);

    const Worker& w = *sim->state.workers.find(settler);
    EXPECT_EQ(w.frightUntil, nightfall(3) + 5 + 120);
    EXPECT_EQ(w.intent, "Frozen with fright — a wolf!");
    EXPECT_EQ(sim->state.counters.wolfScares, 1);
    EXPECT_FALSE(sim->state.counters.wolfRaids);
    const Wolf after = *(*sim->state.wolves)[wolf];
    EXPECT_EQ(after.pauseUntil, nightfall(3) + 5 + 200);
    EXPECT_FALSE(after.target);

    // While it rests it chooses no prey, even on its hunting ticks; afterwards it hunts again.
    for (std::int64_t t = nightfall(3) + 6; t < nightfall(3) + 205; ++t) {
        sim->state.tick = t;
        WolfSystem::update(*sim);
        ASSERT_FALSE((*sim->state.wolves)[wolf]->target) << t;
    }
    sim->state.workers.find(settler)->pos = at + Vec2{0, 5.0}; // out of its spring
    sim->state.tick = nightfall(3) + 219;                      // (t + 1) mod 20 = 0
    WolfSystem::update(*sim);
    EXPECT_EQ((*sim->state.wolves)[wolf]->target, settler);
    EXPECT_EQ(sim->state.counters.wolfScares, 1);
}

TEST(Wolves, AFrightenedSettlerIsNotScaredAgain) {
    auto sim = wildRealm();
    const Vec2 at = Tile{60, 40}.center();
    const std::int64_t settler = settlerAt(*sim, at);
    sim->state.workers.find(settler)->frightUntil = nightfall(3) + 50;
    const std::int64_t wolf = addWolf(*sim, at);
    sim->state.wolves->find(wolf)->target = settler;
    sim->state.tick = nightfall(3) + 5;
    const SplitMix64 before = sim->state.rng;
    WolfSystem::update(*sim);
    EXPECT_EQ(sim->state.workers.find(settler)->frightUntil, nightfall(3) + 50);
    EXPECT_FALSE(sim->state.counters.wolfScares);
    EXPECT_EQ(sim->state.rng, before);
}

TEST(Wolves, CarryOffALoneSettlerSettingItsGoodsDownAndClearingItsPosts) {
    auto sim = wildRealm();
    const Tile at{60, 40};
    const std::int64_t flag = sim->createNode({62, 40});
    const std::int64_t farFlag = sim->createNode({70, 40});
    const std::int64_t workshop =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 40}, true, Facing::south);
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {24, 40}, false, Facing::south);

    const std::int64_t settler = settlerAt(*sim, at.center(), WorkerJob::staff(workshop), Profession::sawyer);
    const std::int64_t log = test::handTo(*sim, settler, Good::log);
    const std::int64_t plank = test::handTo(*sim, settler, Good::plank);
    sim->state.buildings.find(workshop)->workers = {settler};
    sim->state.buildings.find(site)->construction->builder = settler;
    const Tile tree{61, 41};
    sim->state.flora[tileIndex(*sim, tree)].reservedBy = static_cast<std::int32_t>(settler);
    sim->state.nodes.find(flag)->incoming = 2;
    Worker& w = *sim->state.workers.find(settler);
    w.targetNode = farFlag;
    w.targetTile = tree;

    const std::int64_t wolf = addWolf(*sim, at.center());
    sim->state.wolves->find(wolf)->target = settler;
    sim->state.tick = nightfall(3) + 5;
    sim->state.rng = SplitMix64::withState(stateWhere([](SplitMix64& r) { return r.chance(0.1); }));
    WolfSystem::update(*sim);

    EXPECT_FALSE(sim->state.workers.contains(settler));
    EXPECT_EQ(wolfCount(*sim), 0);
    EXPECT_EQ(sim->state.counters.wolfScares, 1);
    EXPECT_EQ(sim->state.counters.wolfRaids, 1);
    EXPECT_EQ(sim->state.nodes.find(farFlag)->items, (std::vector<std::int64_t>{log, plank}));
    EXPECT_EQ(sim->state.items.find(log)->location, ItemLocation::node(farFlag));
    EXPECT_EQ(sim->state.nodes.find(flag)->incoming, 2); // a staff worker held no places there
    EXPECT_TRUE(sim->state.buildings.find(workshop)->workers.empty());
    EXPECT_FALSE(sim->state.buildings.find(site)->construction->builder);
    EXPECT_EQ(sim->state.flora[tileIndex(*sim, tree)].reservedBy, 0);
}

TEST(Wolves, ACarrierCarriedOffLeavesItsRoadAndItsGoodsAtTheNearestFlagWhenItsOwnIsGone) {
    auto sim = wildRealm();
    const auto laid = sim->buildRoad(test::rowTiles(46, 42, 46));
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(laid));
    const std::int64_t road = std::get<std::vector<std::int64_t>>(laid).front();
    const Vec2 at = Tile{47, 46}.center();
    const std::int64_t carrier = settlerAt(*sim, at, WorkerJob::carrier(road));
    sim->state.segments.find(road)->carriers = {carrier};
    sim->state.segments.find(road)->paver = carrier;
    const std::int64_t good = test::handTo(*sim, carrier, Good::stone);
    sim->state.workers.find(carrier)->targetNode = 999; // no such flag

    const std::int64_t wolf = addWolf(*sim, at);
    sim->state.wolves->find(wolf)->target = carrier;
    sim->state.tick = nightfall(3) + 5;
    sim->state.rng = SplitMix64::withState(stateWhere([](SplitMix64& r) { return r.chance(0.1); }));
    WolfSystem::update(*sim);

    EXPECT_FALSE(sim->state.workers.contains(carrier));
    EXPECT_TRUE(sim->state.segments.find(road)->carriers.empty());
    EXPECT_FALSE(sim->state.segments.find(road)->paver);
    const std::int64_t nearest = *sim->nodeID({46, 46});
    EXPECT_EQ(sim->state.items.find(good)->location, ItemLocation::node(nearest));
}

TEST(Wolves, NoCarryOffWhenAnotherSettlerIsNear) {
    auto sim = wildRealm();
    const Vec2 at = Tile{60, 40}.center();
    const std::int64_t settler = settlerAt(*sim, at);
    const std::int64_t helper = settlerAt(*sim, at + Vec2{3.9, 0});
    sim->state.workers.find(helper)->visible = false;
    const std::int64_t wolf = addWolf(*sim, at);
    sim->state.wolves->find(wolf)->target = settler;
    sim->state.tick = nightfall(3) + 5;
    const std::uint64_t s = stateWhere([](SplitMix64& r) { return r.chance(0.1); });
    sim->state.rng = SplitMix64::withState(s);
    WolfSystem::update(*sim);
    EXPECT_TRUE(sim->state.workers.contains(settler));
    EXPECT_EQ(sim->state.counters.wolfScares, 1);
    EXPECT_FALSE(sim->state.counters.wolfRaids);
    EXPECT_EQ(wolfCount(*sim), 1);
    SplitMix64 oneDraw = SplitMix64::withState(s);
    oneDraw.next();
    EXPECT_EQ(sim->state.rng, oneDraw); // the chance is drawn on every fright
}

TEST(Wolves, BuiltWallsStopThemGatesIncluded) {
    for (const bool walled : {false, true}) {
        auto sim = wildRealm();
        const Tile home{60, 40};
        const std::int64_t settler = settlerAt(*sim, home.center());
        if (walled) {
            for (const Tile& t : home.ring(2))
                Walls::setWall(*sim, sim->state.terrain.index(t), WallTile{WallKind::stone, true});
            sim->createNode(home.ring(2).front()); // a gate: settlers pass, wolves do not
        }
        const std::int64_t wolf = addWolf(*sim, Tile{60, 46}.center());
        sim->state.rng = SplitMix64::withState(stateWhere([](SplitMix64& r) { return !r.chance(0.1); }));
        for (std::int64_t t = nightfall(3) + 1; t < nightfall(3) + 300; ++t) {
            sim->state.tick = t;
            WolfSystem::update(*sim);
        }
        EXPECT_EQ(sim->state.counters.wolfScares.value_or(0), walled ? 0 : 1) << walled;
        if (walled) {
            EXPECT_FALSE((*sim->state.wolves)[wolf]->target);
            EXPECT_GT((*sim->state.wolves)[wolf]->pos.tile().hexDistance(home), 2);
        }
        EXPECT_TRUE(sim->state.workers.contains(settler));
    }
}

TEST(Wolves, SameSeedSameNight) {
    const auto night = [] {
        auto sim = wildRealm();
        sim->state.rng = SplitMix64(77);
        settlerAt(*sim, Tile{40, 64}.center());
        settlerAt(*sim, Tile{64, 40}.center());
        settlerAt(*sim, Tile{16, 40}.center());
        for (std::int64_t day = 3; day <= 8; ++day)
            for (std::int64_t t = nightfall(day); t < nightfall(day) + 600; ++t) {
                sim->state.tick = t;
                WolfSystem::update(*sim);
            }
        return sim;
    };
    const auto a = night();
    const auto b = night();
    ASSERT_TRUE(a->state.wolves); // some pack came over six nights
    ASSERT_TRUE(b->state.wolves);
    EXPECT_EQ(a->state.wolves->values(), b->state.wolves->values());
    EXPECT_EQ(a->state.wolves->nextID(), b->state.wolves->nextID());
    EXPECT_EQ(a->state.rng, b->state.rng);
    EXPECT_TRUE(a->state.counters == b->state.counters);
}

} // namespace
} // namespace om
