// The herds of the donkey farms: breeding and feeding, the herd queries, a demolished farm, older
// saves' tethered donkeys, the evening meal, strays coming home and the donkey lent to a trader.
#include "DonkeyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using DonkeyHerds = test::DonkeyRoad;
using std::nullopt;
using Count = std::optional<std::int64_t>;

// A donkey out on the roads belonging to the farm.
void sendOut(test::DonkeyRoad& f, std::int64_t farm) { f.donkey(f.a, f.b).home = farm; }

TEST(DonkeyHerds, CycleBreedsUpToTheHerdCapThenFillsAndFeeds) {
    struct Case {
        const char* name;
        Count stalls, hungry, trough;
        std::int64_t out;
        Count wantStalls, wantHungry, wantTrough;
    };
    const Case cases[] = {
        {"new farm", nullopt, nullopt, nullopt, 0, 5, nullopt, 5},
        {"herd 23: two foals", 20, nullopt, 10, 3, 22, nullopt, 15},
        {"herd 25: no foals", 22, nullopt, 0, 3, 22, nullopt, 5},
        {"herd above 25", 27, nullopt, 24, 0, 27, nullopt, 25},
        {"trough 23, 4 hungry", 10, 4, 23, 0, 15, 0, 21},
        {"more hungry than meals", 10, 8, 0, 0, 15, 3, 0},
    };
    for (const Case& c : cases) {
        DonkeyHerds f;
        const std::int64_t farm = f.farm({8, 3});
        for (std::int64_t k = 0; k < c.out; ++k)
            sendOut(f, farm);
        Building& b = f.building(farm);
        b.herdStalls = c.stalls;
        b.herdHungry = c.hungry;
        b.trough = c.trough;
        DonkeySystem::cycleDone(*f.sim, b);
        EXPECT_EQ(b.herdStalls, c.wantStalls) << c.name;
        EXPECT_EQ(b.herdHungry, c.wantHungry) << c.name;
        EXPECT_EQ(b.trough, c.wantTrough) << c.name;
    }
}

TEST(DonkeyHerds, QueriesCountFinishedFarmsStraysAndDonkeysOut) {
    DonkeyHerds f;
    const std::int64_t one = f.farm({8, 3});
    const std::int64_t two = f.farm({12, 3});
    const std::int64_t site = f.farm({8, 9}, false);
    f.building(one).herdStalls = 3;
    f.building(one).herdHungry = 5; // more hungry than stalled: counts 0, never negative
    f.building(two).herdStalls = 6;
    f.building(two).herdHungry = 2;
    f.building(site).herdStalls = 9; // a site is no farm yet
    f.sim->state.donkeyPool = 2;
    sendOut(f, two);
    sendOut(f, two);

    EXPECT_EQ(DonkeySystem::ready(*f.sim), 2 + 0 + 4);
    EXPECT_EQ(DonkeySystem::stalled(*f.sim), 2 + 3 + 6);
    EXPECT_EQ(DonkeySystem::total(*f.sim), 11 + 2);
    EXPECT_EQ(DonkeySystem::out(*f.sim), 2);
    EXPECT_EQ(DonkeySystem::strays(*f.sim), 2);
    EXPECT_EQ(DonkeySystem::farmCount(*f.sim), 2);
    EXPECT_EQ(DonkeySystem::cap(*f.sim), 50);
    EXPECT_EQ(DonkeySystem::herd(*f.sim, f.building(two)), 8);
    ASSERT_TRUE(f.sim->state.donkey(2));
    EXPECT_EQ(f.sim->state.donkey(2)->home, two);
    EXPECT_FALSE(f.sim->state.donkey(3));

    // The farm's work cycle asks for feeding while the herd is short or the trough not full.
    Building& b = f.building(two);
    b.trough = 25;
    EXPECT_TRUE(DonkeySystem::needsFeeding(*f.sim, b)); // herd 8
    b.herdStalls = 23;
    EXPECT_FALSE(DonkeySystem::needsFeeding(*f.sim, b)); // herd 25, full trough
    b.trough = 24;
    EXPECT_TRUE(DonkeySystem::needsFeeding(*f.sim, b));
    b.trough.reset();
    EXPECT_TRUE(DonkeySystem::needsFeeding(*f.sim, b));

    // Fed: finished, not stopped, staffed and working.
    b.workers = {1};
    b.status = BuildingStatus::working();
    EXPECT_TRUE(DonkeySystem::isFed(b));
    b.workStopped = true;
    EXPECT_FALSE(DonkeySystem::isFed(b));
    b.workStopped.reset();
    b.status = BuildingStatus::idle("Herd and trough are full");
    EXPECT_FALSE(DonkeySystem::isFed(b));
    EXPECT_FALSE(DonkeySystem::isFed(f.building(site)));

    DonkeySystem::addToStalls(*f.sim, f.sim->state.hall, 1); // no hall in this realm: nothing
    DonkeySystem::addToStalls(*f.sim, site, -1);
    EXPECT_EQ(f.building(site).herdStalls, 8);
}

TEST(DonkeyHerds, DemolishedFarmHandsItsStallsOnOrLetsThemStray) {
    {
        DonkeyHerds f;
        const std::int64_t only = f.farm({8, 3});
        f.building(only).herdStalls = 7;
        f.building(only).herdHungry = 2;
        f.building(only).trough = 4;
        sendOut(f, only);
        DonkeySystem::farmGone(*f.sim, only);
        EXPECT_EQ(f.sim->state.donkeyPool, 7);
        EXPECT_EQ(f.building(only).herdStalls, nullopt);
        EXPECT_EQ(f.building(only).herdHungry, nullopt);
        EXPECT_EQ(f.building(only).trough, 4);
        EXPECT_EQ(f.donkeys().front().home, only); // the donkey out keeps its home id
        DonkeySystem::farmGone(*f.sim, 999);
        EXPECT_EQ(f.sim->state.donkeyPool, 7);
    }
    {
        DonkeyHerds f;
        const std::int64_t other = f.farm({8, 3});
        const std::int64_t gone = f.farm({12, 3});
        f.building(other).herdStalls = 20;
        f.building(other).trough = 3;
        f.building(gone).herdStalls = 10;
        f.building(gone).herdHungry = 5;
        DonkeySystem::farmGone(*f.sim, gone);
        EXPECT_EQ(f.sim->state.donkeyPool, nullopt);
        EXPECT_EQ(f.building(other).herdStalls, 30); // above 25: all of them go to the one farm
        EXPECT_EQ(f.building(other).herdHungry, 2);  // three of the five fed from its trough
        EXPECT_EQ(f.building(other).trough, 0);
    }
}

TEST(DonkeyHerds, TetheredDonkeysOfOlderSavesBecomeStraysOnce) {
    DonkeyHerds f;
    WorldState& state = f.sim->state;
    for (const std::optional<bool> flag :
         {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>(),
          std::optional<bool>(true), std::optional<bool>(true)}) {
        state.workers.insert([&](std::int64_t id) {
            Worker w;
            w.id = id;
            w.donkey = flag;
            return w;
        });
    }
    DonkeySystem::migrateTethered(state);
    EXPECT_EQ(state.donkeyPool, 3);
    EXPECT_EQ(state.workers.find(1)->donkey, nullopt);
    EXPECT_EQ(state.workers.find(2)->donkey, false);
    EXPECT_EQ(state.workers.find(4)->donkey, nullopt);
    DonkeySystem::migrateTethered(state);
    EXPECT_EQ(state.donkeyPool, 3);
}

TEST(DonkeyHerds, NightfallFeedsFromTheTroughOncePerNight) {
    DonkeyHerds f;
    const std::int64_t short_ = f.farm({8, 3});
    const std::int64_t noTrough = f.farm({12, 3});
    const std::int64_t empty = f.farm({8, 9});
    f.building(short_).herdStalls = 10;
    f.building(short_).trough = 4;
    f.building(noTrough).herdStalls = 3;
    f.building(empty).trough = 7;

    f.sim->state.tick = test::firstNightfall - 1;
    DonkeySystem::update(*f.sim);
    EXPECT_EQ(f.building(short_).herdHungry, nullopt);

    f.sim->state.tick = test::firstNightfall;
    DonkeySystem::update(*f.sim);
    EXPECT_EQ(f.building(short_).herdHungry, 6);
    EXPECT_EQ(f.building(short_).trough, 0);
    EXPECT_EQ(f.building(noTrough).herdHungry, 3);
    EXPECT_EQ(f.building(empty).trough, 7);
    EXPECT_EQ(f.building(empty).herdHungry, nullopt);
    EXPECT_EQ(DonkeySystem::ready(*f.sim), 4);

    // Later ticks of the same night feed nobody again.
    f.building(short_).trough = 5;
    f.sim->state.tick = test::firstNightfall + 1;
    DonkeySystem::update(*f.sim);
    EXPECT_EQ(f.building(short_).herdHungry, 6);
    EXPECT_EQ(f.building(short_).trough, 5);
}

TEST(DonkeyHerds, StraysEnterTheLowestFarmBeforeTheEveningMeal) {
    DonkeyHerds f;
    f.sim->state.donkeyPool = 3;
    DonkeySystem::takeInStrays(*f.sim); // no farm yet: they stay strays
    EXPECT_EQ(f.sim->state.donkeyPool, 3);

    const std::int64_t low = f.farm({8, 3});
    const std::int64_t high = f.farm({12, 3});
    f.building(low).herdStalls = 25;
    f.building(low).trough = 27;
    f.building(high).herdStalls = 0;
    f.sim->state.tick = test::firstNightfall;
    DonkeySystem::update(*f.sim);
    EXPECT_EQ(f.sim->state.donkeyPool, 0);
    EXPECT_EQ(f.building(low).herdStalls, 28);
    EXPECT_EQ(f.building(low).herdHungry, 1); // the strays ate with the others
    EXPECT_EQ(f.building(low).trough, 0);
    EXPECT_EQ(f.building(high).herdStalls, 0);
}

TEST(DonkeyHerds, TradeTakesAStrayFirstThenTheFarmWithMostReady) {
    DonkeyHerds f;
    EXPECT_FALSE(DonkeySystem::takeForTrade(*f.sim));

    const std::int64_t hungry = f.farm({8, 3});
    const std::int64_t one = f.farm({12, 3});
    const std::int64_t two = f.farm({8, 9});
    f.building(hungry).herdStalls = 5;
    f.building(hungry).herdHungry = 5;
    f.building(one).herdStalls = 3;
    f.building(two).herdStalls = 4;
    f.building(two).herdHungry = 1;
    f.sim->state.donkeyPool = 2;

    EXPECT_TRUE(DonkeySystem::takeForTrade(*f.sim));
    EXPECT_EQ(f.sim->state.donkeyPool, 1);
    EXPECT_EQ(f.building(one).herdStalls, 3);

    f.sim->state.donkeyPool = 0;
    EXPECT_TRUE(DonkeySystem::takeForTrade(*f.sim)); // 3 ready each: the lower id gives
    EXPECT_EQ(f.building(one).herdStalls, 2);
    EXPECT_EQ(f.building(two).herdStalls, 4);
    EXPECT_TRUE(DonkeySystem::takeForTrade(*f.sim)); // now 2 against 3
    EXPECT_EQ(f.building(two).herdStalls, 3);

    f.building(one).herdHungry = 2;
    f.building(two).herdHungry = 3;
    EXPECT_FALSE(DonkeySystem::takeForTrade(*f.sim)); // every donkey hungry
    EXPECT_EQ(f.building(hungry).herdStalls, 5);
}

} // namespace
} // namespace om
