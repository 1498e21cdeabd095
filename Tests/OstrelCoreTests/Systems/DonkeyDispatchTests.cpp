// Sending pack donkeys out and home: which road gets a donkey and from which farm, strays put straight
// onto a road, the walk to a job over the road network, and coming home by day, by night or to a farm
// that is gone.
#include "DonkeyFixture.hpp"

#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using DonkeyDispatch = test::DonkeyRoad;

// A farm whose flag stands at (7,6), four steps of trail along row 6 from flag b.
std::int64_t rowFarm(test::DonkeyRoad& f) {
    const std::int64_t id = f.farm({7, 6});
    test::lay(*f.sim, test::rowTiles(6, 3, 7));
    return id;
}

TEST(DonkeyDispatch, APavedRoadTakesOneDonkeyAHighRoadTwo) {
    DonkeyDispatch f;
    const std::int64_t farm = f.linkedFarm();
    f.building(farm).herdStalls = 5;
    f.good(f.a);
    DonkeySystem::dispatch(*f.sim, false);
    ASSERT_EQ(f.donkeys().size(), 1u);
    const PackDonkey sent = f.donkeys().front();
    EXPECT_EQ(sent.id, 1);
    EXPECT_EQ(sent.home, farm);
    EXPECT_EQ(sent.goal, f.a);
    EXPECT_EQ(sent.job, f.road);
    EXPECT_EQ(sent.homeward, false); // written as false, not left out
    // Already on its first leg, from the farm's flag up the trail to b.
    EXPECT_EQ(sent.segment, f.sim->segmentID({3, 8}).value_or(0));
    EXPECT_EQ(sent.from, f.building(farm).flagNode);
    EXPECT_EQ(sent.to, f.b);
    EXPECT_EQ(f.building(farm).herdStalls, 4);
    EXPECT_EQ(f.sim->state.nextDonkeyID, 2);

    DonkeySystem::dispatch(*f.sim, false); // one on its way fills a paved road
    EXPECT_EQ(f.donkeys().size(), 1u);
    f.sim->upgradeSegment(f.road);
    DonkeySystem::dispatch(*f.sim, false);
    EXPECT_EQ(f.donkeys().size(), 2u);
    DonkeySystem::dispatch(*f.sim, false);
    EXPECT_EQ(f.donkeys().size(), 2u);
    EXPECT_EQ(f.building(farm).herdStalls, 3);
}

TEST(DonkeyDispatch, StraysGoStraightOntoTheRoadLoadedFromEndA) {
    DonkeyDispatch f;
    f.sim->upgradeSegment(f.road); // a high road, with one donkey already working lane 0
    f.donkey(f.b, f.a, 1);
    const std::int64_t atA = f.good(f.a);
    f.good(f.b);
    f.sim->state.donkeyPool = 3;
    f.sim->state.tick = test::firstNightfall + 2; // strays go out at night too
    DonkeySystem::update(*f.sim);
    ASSERT_EQ(f.donkeys().size(), 2u);
    const PackDonkey& d = f.donkeys().back();
    EXPECT_EQ(d.id, 2);
    EXPECT_EQ(d.segment, f.road);
    EXPECT_EQ(d.lane, 1);
    EXPECT_EQ(d.from, f.a);
    EXPECT_EQ(d.to, f.b);
    EXPECT_EQ(d.load, (std::vector<std::int64_t>{atA}));
    EXPECT_EQ(d.pos, f.segment().lanePoint(0, 1, DonkeySystem::laneWidth));
    EXPECT_EQ(d.prevPos, d.pos);
    EXPECT_FALSE(d.post || d.home || d.goal || d.job || d.homeward);
    EXPECT_EQ(f.sim->state.donkeyPool, 2); // both lanes now taken
    EXPECT_EQ(f.sim->state.nextDonkeyID, 3);
}

TEST(DonkeyDispatch, NoFarmDonkeysGoOutAtNight) {
    DonkeyDispatch f;
    const std::int64_t farm = f.linkedFarm();
    f.building(farm).herdStalls = 5;
    f.good(f.a);
    f.sim->state.tick = test::firstNightfall + 2; // a dispatch tick
    DonkeySystem::update(*f.sim);
    EXPECT_FALSE(f.sim->state.donkeys && !f.sim->state.donkeys->empty());
    EXPECT_EQ(f.building(farm).herdStalls, 5);
}

TEST(DonkeyDispatch, TheNearestReachableFarmSendsTheLowerIdOnATie) {
    DonkeyDispatch f;
    const std::int64_t cutOff = f.farm({10, 12}); // no road reaches it
    f.building(cutOff).herdStalls = 5;
    f.good(f.b);
    DonkeySystem::dispatch(*f.sim, false);
    EXPECT_FALSE(f.sim->state.donkeys && !f.sim->state.donkeys->empty());
    EXPECT_EQ(f.building(cutOff).herdStalls, 5);

    const std::int64_t column = f.linkedFarm();
    const std::int64_t row = rowFarm(f);
    f.building(column).herdStalls = 1;
    f.building(row).herdStalls = 1;
    DonkeySystem::dispatch(*f.sim, false);
    ASSERT_EQ(f.donkeys().size(), 1u);
    EXPECT_EQ(f.donkeys().front().home, column);
    EXPECT_EQ(f.donkeys().front().goal, f.b);
    EXPECT_EQ(f.building(column).herdStalls, 0);
    EXPECT_EQ(f.building(row).herdStalls, 1);
    EXPECT_EQ(f.building(cutOff).herdStalls, 5);
}

TEST(DonkeyDispatch, AFarmAtTheLoadingFlagPutsItsDonkeyToWorkAtOnce) {
    DonkeyDispatch f;
    const std::int64_t farm =
        f.sim->placeBuildingUnchecked(BuildingType::donkeyFarm, {3, 1}, true, Facing::south);
    ASSERT_EQ(f.building(farm).flagNode, f.a);
    f.building(farm).herdStalls = 1;
    const std::int64_t x = f.good(f.a), y = f.good(f.a);
    f.good(f.a);
    DonkeySystem::dispatch(*f.sim, false);
    ASSERT_EQ(f.donkeys().size(), 1u);
    const PackDonkey& d = f.donkeys().front();
    EXPECT_FALSE(d.goal || d.job || d.homeward);
    EXPECT_EQ(d.home, farm);
    EXPECT_EQ(d.segment, f.road);
    EXPECT_EQ(d.from, f.a);
    EXPECT_EQ(d.load, (std::vector<std::int64_t>{x, y}));
    EXPECT_EQ(d.pos, Tile(3, 2).center());
}

TEST(DonkeyDispatch, WithoutARouteTheWalkEndsWhereTheDonkeyStands) {
    DonkeyDispatch f;
    const std::int64_t farm = f.farm({10, 12});
    const std::int64_t flag = f.building(farm).flagNode;
    PackDonkey toJob;
    toJob.id = 7;
    toJob.from = toJob.to = flag;
    toJob.goal = f.a;
    toJob.job = f.road;
    toJob.home = farm;
    toJob.homeward = false;
    EXPECT_TRUE(DonkeySystem::walk(*f.sim, toJob)); // takes up its job, placed at the goal flag
    EXPECT_FALSE(toJob.goal);
    EXPECT_EQ(toJob.segment, f.road);
    EXPECT_EQ(toJob.from, f.a);
    EXPECT_EQ(toJob.pos, Tile(3, 2).center());
    EXPECT_TRUE(toJob.isPosted()); // nothing to load: off to the middle

    PackDonkey home = toJob;
    DonkeySystem::startHome(*f.sim, home);
    EXPECT_EQ(home.goal, flag);
    home.progress = 4;
    EXPECT_FALSE(DonkeySystem::walk(*f.sim, home)); // no road to the farm: into its stalls anyway
    EXPECT_EQ(f.building(farm).herdStalls, 1);
}

TEST(DonkeyDispatch, HomewardToADemolishedFarmPicksTheNearestOtherOrStrays) {
    DonkeyDispatch f;
    const std::int64_t first = f.linkedFarm();
    const std::int64_t second = rowFarm(f);
    PackDonkey d;
    d.id = 1;
    d.segment = f.road;
    d.from = f.a;
    d.to = f.b;
    d.progress = 4;
    d.home = first;
    d.goal = f.building(first).flagNode;
    d.homeward = true;
    f.sim->state.buildings.remove(first);
    EXPECT_TRUE(DonkeySystem::walk(*f.sim, d));
    EXPECT_EQ(d.home, second);
    EXPECT_EQ(d.goal, f.building(second).flagNode);
    EXPECT_EQ(d.from, f.b);
    EXPECT_EQ(d.to, f.building(second).flagNode);

    d.progress = 4;
    f.sim->state.buildings.remove(second);
    EXPECT_FALSE(DonkeySystem::walk(*f.sim, d));
    EXPECT_EQ(f.sim->state.donkeyPool, 1);
}

TEST(DonkeyDispatch, ComingHomeByDayReadyByNightHungryUnlessTheTroughFeedsIt) {
    struct Case {
        std::int64_t tick;
        std::optional<std::int64_t> trough;
        std::int64_t wantHungry;
        std::optional<std::int64_t> wantTrough;
    };
    for (const Case& c :
         {Case{test::dayWorkTick, std::nullopt, 0, std::nullopt}, Case{test::firstNightfall + 9, 1, 0, 0},
          Case{test::firstNightfall + 9, std::nullopt, 1, std::nullopt}}) {
        DonkeyDispatch f;
        const std::int64_t farm = f.farm({10, 12});
        f.building(farm).trough = c.trough;
        f.sim->state.tick = c.tick;
        PackDonkey d;
        d.home = farm;
        d.homeward = true;
        EXPECT_FALSE(DonkeySystem::arrive(*f.sim, d));
        EXPECT_EQ(f.building(farm).herdStalls, 1);
        EXPECT_EQ(f.building(farm).herdHungry.value_or(0), c.wantHungry);
        EXPECT_EQ(f.building(farm).trough, c.wantTrough);
        EXPECT_EQ(DonkeySystem::ready(*f.sim), 1 - c.wantHungry);
    }
}

TEST(DonkeyDispatch, AJobDowngradedOnTheWaySendsTheDonkeyHome) {
    DonkeyDispatch f;
    const std::int64_t farm = f.linkedFarm();
    PackDonkey d;
    d.id = 1;
    d.segment = f.road;
    d.from = f.b;
    d.to = f.a;
    d.progress = 4;
    d.goal = f.a;
    d.job = f.road;
    d.home = farm;
    d.homeward = false;
    f.segment().level = RoadLevel::road;
    f.sim->topologyChanged();
    EXPECT_TRUE(DonkeySystem::walk(*f.sim, d));
    EXPECT_TRUE(d.isHomeward());
    EXPECT_FALSE(d.job);
    EXPECT_EQ(d.goal, f.building(farm).flagNode);
    EXPECT_EQ(d.from, f.a); // walking back down the road it came up
    EXPECT_EQ(d.to, f.b);
}

// The whole realm ticking by day: a busy paved road from a storehouse to the hall, its carrier, and a
// donkey farm off the storehouse's flag. A donkey of the farm comes out onto the road, packs goods at
// the storehouse's flag and sets them down at the hall's, and every good reaches the hall.
TEST(DonkeyDispatch, AFarmsDonkeyHaulsOnABusyRoadByDay) {
    test::HallRoad h(2, 16);
    auto& sim = h.sim;
    const std::int64_t hall = h.hall, road = h.road;
    ASSERT_TRUE(DonkeySystem::walks(test::segment(*sim, road).level));
    const std::int64_t farm =
        sim->placeBuildingUnchecked(BuildingType::donkeyFarm, {7, 9}, true, Facing::north);
    test::lay(*sim, test::rowTiles(8, 3, 7));
    ASSERT_EQ(sim->state.nodes.find(h.storeFlag)->segments.size(), 2u);
    sim->state.buildings.find(farm)->herdStalls = 2;

    bool donkeyOnRoad = false;
    for (int t = 0; t < 3000; ++t) {
        ASSERT_FALSE(RestSystem::isNight(sim->state.tick));
        sim->step();
        if (sim->state.donkeys)
            for (const PackDonkey& d : *sim->state.donkeys)
                donkeyOnRoad = donkeyOnRoad || (d.segment == road && !d.goal && d.home == farm);
    }
    EXPECT_TRUE(donkeyOnRoad);
    std::int64_t packed = 0;
    for (const std::int64_t id : h.goods) {
        const Item& item = *sim->state.items.find(id);
        EXPECT_EQ(item.location, ItemLocation::building(hall, ItemSlot::storage));
        packed += std::count_if(item.history.begin(), item.history.end(), [](const ItemEvent& e) {
            return e.text.starts_with("Loaded on pack donkey #");
        });
    }
    EXPECT_GE(packed, 2);
}

} // namespace
} // namespace om
